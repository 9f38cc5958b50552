/*
 * Checks SystemNetworkProbe's web requests and pings against loopback, and its parsing of host
 * names. Both kinds of probe answer through the main-thread queue, so the fixture's Http and Ping
 * start a probe, check that nothing came back inside the call, and then drain the queue until the
 * callback has run. What a ping should give depends on the rights of the machine running the
 * tests, so that test first finds out for itself.
 */
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "HttpServer.h"
#include "engine/Dispatcher.h"
#include "platform/net/SystemNetworkProbe.h"

namespace {

using platform::HttpProbeResult;
using platform::NetworkRequestType;
using platform::SystemNetworkProbe;

// Drains the main-thread queue (as the frame loop does) until `done` holds or ten seconds pass.
template <class Predicate>
bool DrainUntil(Predicate done) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        engine::Dispatcher::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more after the loop, so a condition met by the last drain still counts as
    // success.
    return done();
}

class NetworkProbeTest : public ::testing::Test {
protected:
    // The queue is shared by the whole process. Clearing it before and after each test keeps a
    // leftover callback, which may refer to variables of a finished test, from running in another
    // one.
    NetworkProbeTest() { engine::Dispatcher::Clear(); }
    ~NetworkProbeTest() override { engine::Dispatcher::Clear(); }

    // Fails the test if no answer comes within DrainUntil's ten seconds, then returns an empty
    // result so that the caller's checks can go on.
    HttpProbeResult Http(const std::string& url, NetworkRequestType method) {
        std::optional<HttpProbeResult> result;
        std::thread::id answeredOn;
        probe.HttpRequest(url, method, [&](const HttpProbeResult& r) {
            result = r;
            answeredOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(result.has_value()) << "answered inside the call";
        EXPECT_TRUE(DrainUntil([&] { return result.has_value(); }));
        EXPECT_EQ(answeredOn, std::this_thread::get_id());
        return result.value_or(HttpProbeResult{});
    }

    // Does not itself fail on a missing answer: it returns an empty optional, which differs from
    // every PingResult the caller compares it with.
    std::optional<platform::PingResult> Ping(const std::string& url) {
        std::optional<platform::PingResult> replied;
        probe.Ping(url, [&](platform::PingResult r) { replied = r; });
        EXPECT_FALSE(replied.has_value()) << "answered inside the call";
        DrainUntil([&] { return replied.has_value(); });
        return replied;
    }

    testsupport::HttpServer server;
    // Declared after the server and therefore destroyed before it, so the server is still there
    // when the probe goes.
    SystemNetworkProbe probe;
};

TEST_F(NetworkProbeTest, WebProbeReportsTheStatusOfEachMethodOnTheMainThread) {
    for (auto method : {NetworkRequestType::GET, NetworkRequestType::POST, NetworkRequestType::HEAD}) {
        auto result = Http(server.Url("/ok"), method);
        EXPECT_EQ(result.status, 200);
        EXPECT_TRUE(result.Reached());
    }
    // The order is certain because Http waits for each answer before the next request is sent.
    EXPECT_EQ(server.RequestLines(),
              (std::vector<std::string>{"GET /ok HTTP/1.1", "POST /ok HTTP/1.1", "HEAD /ok HTTP/1.1"}));
}

TEST_F(NetworkProbeTest, ErrorStatusIsAnAnswerThatWasNotReached) {
    auto result = Http(server.Url("/missing"), NetworkRequestType::GET);
    EXPECT_EQ(result.status, 404);
    EXPECT_FALSE(result.Reached());
}

TEST_F(NetworkProbeTest, RedirectIsNotFollowedAndCountsAsReached) {
    auto result = Http(server.Url("/moved"), NetworkRequestType::GET);
    EXPECT_EQ(result.status, 302);
    EXPECT_TRUE(result.Reached());
    // A single request line proves that the client did not go on to the redirect's target.
    EXPECT_EQ(server.RequestLines(), std::vector<std::string>{"GET /moved HTTP/1.1"});
}

TEST_F(NetworkProbeTest, SlowAnswerTimesOutAfterOneSecond) {
    auto started = std::chrono::steady_clock::now();
    auto result = Http(server.Url("/slow"), NetworkRequestType::GET);
    auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_FALSE(result.status.has_value());
    EXPECT_FALSE(result.error.empty());
    // The lower bound leaves 50 ms for timer inaccuracy. The upper one leaves 900 ms for a busy
    // machine, yet stays below two full timeouts.
    EXPECT_GE(waited, std::chrono::milliseconds(950));
    EXPECT_LT(waited, std::chrono::milliseconds(1900));
}

TEST_F(NetworkProbeTest, UnreachableOrUnsupportedRequestsFailWithAMessage) {
    // A loopback port nobody listens on.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind lets the system choose a free one. getsockname then reads
    // back which port that was, and closing the socket leaves it without a listener.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The port is stored in network byte order and must be converted before it is printed.
    const std::string closed = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    // The last entry pairs an address that does answer with PING, which is not a web method, so
    // only the method can be the reason for the failure.
    for (const auto& [url, method] : std::vector<std::pair<std::string, NetworkRequestType>>{
             {closed, NetworkRequestType::GET},
             {"not a url", NetworkRequestType::GET},
             {"file:///etc/hostname", NetworkRequestType::GET},
             {server.Url("/ok"), NetworkRequestType::PING}}) {
        SCOPED_TRACE(url);
        auto result = Http(url, method);
        EXPECT_FALSE(result.status.has_value());
        EXPECT_FALSE(result.error.empty());
        EXPECT_FALSE(result.Reached());
    }
}

// Where the system refuses the echo socket, the ping says so instead of reporting a host that did not answer.
TEST_F(NetworkProbeTest, PingSucceedsOnLoopbackWhereUnprivilegedEchoIsAllowedAndIsForbiddenWhereItIsNot) {
    // Opens the kind of ICMP socket that needs no raw-socket rights, to learn whether this process
    // may have one.
    int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    const int refusal = fd >= 0 ? 0 : errno;
    if (fd >= 0) ::close(fd);
    // Only the two permission errors count as Forbidden. Any other failure, such as a protocol the
    // system does not support, is expected as NoReply.
    const auto expected = fd >= 0                                 ? platform::PingResult::Replied
                          : refusal == EPERM || refusal == EACCES ? platform::PingResult::Forbidden
                                                                  : platform::PingResult::NoReply;

    EXPECT_EQ(Ping("http://127.0.0.1/path"), expected);
    EXPECT_EQ(Ping("127.0.0.1"), expected);
    // Without a host the answer is NoReply even where echo is forbidden, so this line does not use
    // the expected value.
    EXPECT_EQ(Ping("http:///nohost"), platform::PingResult::NoReply);
}

// Scheme, login, port and path are cut off, and an IPv6 address loses its brackets. A bracket that
// is never closed gives an empty host, not a partial one.
TEST(SystemNetworkProbeTest, HostPartOfAnAddress) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://example.com", "example.com"},
        {"https://user:pw@example.com:8443/a?b#c", "example.com"},
        {"example.com/path", "example.com"},
        {"10.0.0.1", "10.0.0.1"},
        {"http://[::1]:8080/", "::1"},
        {"http:///path", ""},
        {"http://[::1", ""},
    };
    for (const auto& [url, host] : cases) EXPECT_EQ(SystemNetworkProbe::HostOf(url), host) << url;
}

}  // namespace
