#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "Process.h"
#include "TempDir.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace {

using e2e::Process;

const std::string Gender = "WelcomeScreen/GenderSelectionPanel/Content/";
const std::string Switches = "MainMenu/SettingsPanel/Content/Switches/";
const std::string Quit = "MainMenuPopups/WarningMessagePopUp(Clone)/Card/Buttons/Row0/Button0";

// The address the connectivity check asks, on this machine: it answers "200 OK" until Fail(); then it holds the
// next connection unanswered until Release() closes it, so the check fails at the moment the test chooses.
class CheckedPort {
public:
    CheckedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no port to listen on";
            return;
        }
        port_ = ntohs(address.sin_port);
        server_ = std::thread([this] { Serve(); });
    }
    ~CheckedPort() {
        stop_ = true;
        if (server_.joinable()) server_.join();
        Release();
        if (fd_ >= 0) ::close(fd_);
    }
    CheckedPort(const CheckedPort&) = delete;
    CheckedPort& operator=(const CheckedPort&) = delete;

    int Port() const { return port_; }
    void Fail() { failing_ = true; }
    // A check came since Fail() and waits for its answer.
    bool Holding() const { return held_ >= 0; }
    void Release() {
        if (const int held = held_.exchange(-1); held >= 0) ::close(held);
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{fd_, POLLIN, 0};
            if (::poll(&waiting, 1, 10) != 1) continue;
            const int connection = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            if (failing_) {
                if (held_ < 0) {
                    held_ = connection;
                    continue;
                }
            } else {
                // The request first, so that closing leaves nothing unread behind.
                std::string request;
                char buffer[1024];
                pollfd reading{connection, POLLIN, 0};
                while (request.find("\r\n\r\n") == std::string::npos && ::poll(&reading, 1, 500) == 1) {
                    const ssize_t size = ::recv(connection, buffer, sizeof buffer, 0);
                    if (size <= 0) break;
                    request.append(buffer, static_cast<std::size_t>(size));
                }
                const std::string answer = "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n";
                (void)::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            ::close(connection);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::thread server_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> failing_ = false;
    std::atomic<int> held_ = -1;
};

// Where echo requests are allowed, the check pings the loopback address, which always answers.
bool EchoAllowed() {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// A new guest reaches the main menu, changes a setting and the saved record, loses the connection and quits on
// "Connection Lost!": the program ends there, with both changes written.
TEST(QuitEndToEndTest, QuittingOnALostConnectionEndsTheRunWithTheRecordAndTheSettingsWritten) {
    if (EchoAllowed()) GTEST_SKIP() << "the connectivity check pings the loopback address here, which answers";
    testsupport::TempDir dir;
    CheckedPort port;
    const std::filesystem::path data = dir.Path() / "data";
    e2e::GameRun::Configure(data, {{"mobile.region_status", "NotInEEA"},
                                   {"connectivity.urls", "http://127.0.0.1:" + std::to_string(port.Port()) + "/"}});
    const std::filesystem::path script = dir.Path() / "script.fifo";
    ASSERT_EQ(mkfifo(script.c_str(), 0600), 0);
    // A game that ends early closes the script's pipe: the next line written fails instead of ending the test.
    std::signal(SIGPIPE, SIG_IGN);

    Process game({VELLORA_EXE, "--data-dir", data.string(), "--headless", "--script", script.string()},
                 {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    // The script's own mark of how far the game has played it.
    const std::filesystem::path reached = dir.Path() / "reached.png";
    const std::filesystem::path switched = dir.Path() / "switched.png";
    bool checked = false;
    std::thread player([&] {
        std::ofstream lines(script);
        const std::string anywhere = "tap Tutorial/TutorialInput/inputBlocker\nwait 1\n";
        lines << "wait 2\n" << anywhere << anywhere << "tap " << Gender << "Genders/Female\n"
              << "tap " << Gender << "Continue\nwait 8\n"
              << "tap MainMenu/BottomPanel/SettingsButton\nwait 1\n"
              << "tap " << Switches << "Vibration/Switch\nwait 1\n"
              << "screenshot " << reached.string() << "\n"
              << std::flush;
        // Once the game has come this far, frame by frame until the next check is held; the record changes
        // while it waits for its answer, so right before "Connection Lost!" comes up, later than any save
        // before the quit.
        for (int wait = 0; wait < 6000 && !std::filesystem::exists(reached); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        port.Fail();
        for (int frame = 0; frame < 3000 && !checked && lines; ++frame) {
            lines << "frames 1\n" << std::flush;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            checked = port.Holding();
        }
        lines << "tap " << Switches << "Notifications/Switch\n"
              << "screenshot " << switched.string() << "\n"
              << std::flush;
        for (int wait = 0; wait < 6000 && !std::filesystem::exists(switched); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        port.Release();
        lines << "wait 1\n"
              << "expect-text " << Quit << "/Label Quit\n"
              << "tap " << Quit << "\nframes 10\ntree\nquit\n"
              << std::flush;
    });
    const int status = game.Wait();
    player.join();
    ASSERT_TRUE(checked) << "the connectivity check never asked\n" << game.Err();
    EXPECT_FALSE(game.TimedOut());
    EXPECT_EQ(status, -1) << "ended by its stop signal\n" << game.Err();
    EXPECT_TRUE(e2e::GameRun::Trees(game.Out()).empty()) << "nothing after the quit ran";

    const nlohmann::json record = e2e::GameRun::SavedRecord(data / "device");
    ASSERT_TRUE(record.is_object()) << game.Err();
    EXPECT_FALSE(record.value("showNotifications", true)) << "switched off right before the quit";
    auto stored = platform::SqliteSettingsStore::Open(data / "device");
    EXPECT_EQ(stored->GetInt("VibrationStatus", 0), 1);
}

}  // namespace
