/*
 * Runs SntpClient against a real chronyd process on loopback and compares the time it gets with
 * the device clock. The program is looked up first, then started on an unused port with its files
 * in a temporary folder, and queried repeatedly until it gives a valid answer. The server object
 * owns the process and ends it on every way out of the test, including a failed assertion.
 */
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"
#include "UdpPeer.h"
#include "engine/Clock.h"
#include "platform/net/SntpClient.h"

namespace {

namespace fs = std::filesystem;

// Daemons are often installed in the sbin folders, which an ordinary user's PATH may lack, so
// these are searched last.
std::optional<fs::path> FindChronyd() {
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    path += ":/usr/sbin:/sbin";
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An unset PATH gives ":/usr/sbin:/sbin", whose first part is empty. Joined with the name
        // it would mean the current folder.
        if (dir.empty()) continue;
        fs::path candidate = fs::path(dir) / "chronyd";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// A chronyd serving its own local clock on 127.0.0.1, run in the foreground without touching the system clock,
// stopped when the object goes.
class LocalChronyd {
public:
    LocalChronyd(const fs::path& program, const testsupport::TempDir& dir, std::uint16_t port) : log_(dir / "chronyd.log") {
        const fs::path config = dir / "chrony.conf";
        // The stream is a temporary, so the file is written and closed before the fork. The local
        // line lets the daemon serve time without a source of its own, and the two command
        // settings switch off its control port and control socket.
        std::ofstream(config) << "port " << port << "\n"
                              << "bindaddress 127.0.0.1\n"
                              << "allow 127.0.0.1\n"
                              << "local stratum 8\n"
                              << "cmdport 0\n"
                              << "bindcmdaddress /\n"
                              << "driftfile " << (dir / "drift").string() << "\n"
                              << "pidfile " << (dir / "chronyd.pid").string() << "\n";
        // Started as root, chronyd may switch to a user who cannot write to the temporary folder;
        // naming root prevents that.
        const std::string user = ::geteuid() == 0 ? "root" : "";
        pid_ = ::fork();
        if (pid_ == 0) {
            // With -d the daemon logs to stderr, and the redirection survives the exec, so Log can
            // read the messages.
            std::FILE* out = std::freopen(log_.c_str(), "w", stderr);
            (void)out;
            // execl returns only on failure. The child then leaves through _exit, which skips the
            // exit handlers and buffers copied from the test process.
            if (user.empty()) {
                ::execl(program.c_str(), "chronyd", "-d", "-x", "-f", config.c_str(), static_cast<char*>(nullptr));
            } else {
                ::execl(program.c_str(), "chronyd", "-d", "-x", "-u", user.c_str(), "-f", config.c_str(),
                        static_cast<char*>(nullptr));
            }
            ::_exit(127);
        }
    }
    ~LocalChronyd() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        // Waits up to 50 times 100 ms, five seconds, for a clean stop. waitpid gives 0 while the
        // child runs; once the child has been collected it gives -1, so the kill below is skipped.
        for (int i = 0; i < 50 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would stop the same process a second time.
    LocalChronyd(const LocalChronyd&) = delete;
    LocalChronyd& operator=(const LocalChronyd&) = delete;

    // Tells only that the fork worked; a failed exec shows up in Running.
    bool Started() const { return pid_ > 0; }
    // The call that notices the exit also collects the child. Later calls get -1, which is not 0
    // either, so the result stays false.
    bool Running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    std::string Log() const {
        std::ifstream in(log_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    fs::path log_;
    pid_t pid_ = -1;
};

TEST(SntpChronyTest, RealServerOnLoopbackGivesTheDeviceTime) {
    auto program = FindChronyd();
    ASSERT_TRUE(program.has_value()) << "chronyd is not installed (Debian package chrony)";

    testsupport::TempDir dir;
    const std::uint16_t port = testsupport::UnusedUdpPort();
    LocalChronyd server(*program, dir, port);
    ASSERT_TRUE(server.Started());

    // chronyd answers as unsynchronised (and is refused) until its local reference takes over.
    platform::SntpClient client;
    std::optional<std::int64_t> ticks;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Also stops when the daemon has died, so a bad start fails at once with its log instead of
    // after 15 seconds.
    while (!ticks && std::chrono::steady_clock::now() < giveUp && server.Running()) {
        ticks = client.Query("127.0.0.1", port);
        if (!ticks) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    ASSERT_TRUE(ticks.has_value()) << "no valid answer from chronyd; its log:\n" << server.Log();

    const std::int64_t device = engine::SystemClock().UtcTicks();
    // The three seconds allow for the time between the server's stamp and this reading of the
    // clock.
    EXPECT_LT(std::llabs(*ticks - device), 3 * engine::Clock::TicksPerSecond);
}

}  // namespace
