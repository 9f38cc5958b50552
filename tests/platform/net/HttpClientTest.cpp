/*
 * Sends real requests from HttpClient to a test server on this machine and checks what the
 * callback receives. The fixture's Get turns the asynchronous call into a plain return value by
 * running frames until the response is there. The last test bypasses that helper, because it
 * destroys the client while a request is still open.
 */
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "HttpServer.h"
#include "TestEngine.h"
#include "platform/net/HttpClient.h"

namespace platform {
namespace {

class HttpClientTest : public testsupport::EngineTest {
protected:
    // Also checks that the callback runs on the thread that runs the frames. If no answer comes,
    // value_or returns an empty response, so the caller's checks fail without reading an empty
    // optional.
    HttpResponse Get(HttpClient& client, const std::string& url) {
        std::optional<HttpResponse> response;
        std::thread::id answeredOn;
        client.Get(url, [&](const HttpResponse& r) {
            response = r;
            answeredOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(response) << "answered inside the call";
        EXPECT_TRUE(FramesUntil([&] { return response.has_value(); }));
        EXPECT_EQ(answeredOn, std::this_thread::get_id());
        return response.value_or(HttpResponse{});
    }

    testsupport::HttpServer server;
};

TEST_F(HttpClientTest, AnswersCarryTheStatusAndBodyOnTheMainThread) {
    HttpClient client;
    server.Route("/geo", 200, R"({"country":"Iceland"})");
    server.Route("/refused", 503, "busy");
    auto ok = Get(client, server.Url("/geo"));
    EXPECT_TRUE(ok.Succeeded());
    EXPECT_EQ(ok.body, R"({"country":"Iceland"})");
    auto refused = Get(client, server.Url("/refused"));
    EXPECT_EQ(refused.status, 503);
    EXPECT_FALSE(refused.Succeeded());
    auto moved = Get(client, server.Url("/moved"));  // not followed
    EXPECT_EQ(moved.status, 302);
    EXPECT_EQ(server.RequestLines().front(), "GET /geo HTTP/1.1");
}

TEST_F(HttpClientTest, FailuresAndOverlongBodiesAnswerWithAnErrorAndNoStatus) {
    HttpClient client;
    // One byte over the limit, the smallest body that must be refused.
    server.Route("/huge", 200, std::string(HttpClient::MaxBodyBytes + 1, 'x'));
    // Three kinds of failure share one form of answer: a body that is too long, a connection that
    // fails and a scheme that is not supported.
    for (const std::string& url : {server.Url("/huge"), std::string("http://127.0.0.1:1/"), std::string("ftp://127.0.0.1/")}) {
        auto failed = Get(client, url);
        EXPECT_FALSE(failed.status) << url;
        EXPECT_FALSE(failed.error.empty()) << url;
        EXPECT_TRUE(failed.body.empty()) << url;
    }
}

TEST_F(HttpClientTest, AClientThatGoesCutsItsRequestShortAndAnswersNothing) {
    // Declared outside the block, so it outlives the client and a late callback would still have a
    // valid place to write.
    bool answered = false;
    const auto started = std::chrono::steady_clock::now();
    {
        HttpClient client;
        client.Get(server.Url("/slow"), [&](const HttpResponse&) { answered = true; });
        // Gives the request time to get under way, so that the client is destroyed in the middle
        // of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The limit covers the 100 ms sleep and the client's destructor, so the destructor may not
    // wait for the slow answer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    Frames(2);
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace platform
