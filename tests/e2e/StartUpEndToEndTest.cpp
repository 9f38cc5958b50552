/*
 * Starts the game headless on a prepared data folder and checks where a player lands. A test
 * writes settings or configuration first, runs a script through Play, and then judges the exit
 * status, the node paths printed by `tree` and the files left in the device folder. The
 * preparation has to come before Play, which returns only when the game has ended. The last test
 * is the exception: it sends its script through a named pipe from a second thread, so that it can
 * change the configuration while the game runs.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <thread>
#include <vector>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "GameRun.h"
#include "Process.h"
#include "TempDir.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace {

using ::testing::HasSubstr;
using e2e::Process;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A player starts the game on a data folder of their own, headless, with network time asking this machine.
class StartUpEndToEndTest : public ::testing::Test {
protected:
    StartUpEndToEndTest() {
        // Creates the data folder on the way, before Configure and the tests use it.
        std::filesystem::create_directories(Data() / "device");
        Configure({});
    }

    std::filesystem::path Data() const { return dir / "data"; }

    void Configure(nlohmann::json values) { e2e::GameRun::Configure(Data(), std::move(values)); }
    // Replaces the earlier text. The stream is a temporary, so the file is closed by the end of
    // the statement and a game told to retry afterwards reads the whole text.
    void RemoteConfig(const std::string& text) { std::ofstream(Data() / "remoteconfig.json", std::ios::trunc) << text; }

    // A run of the game on `script` (a file, or "-" for `input`). A whole start-up draws many frames, which a
    // sanitizing build takes its time over.
    Process::Result Play(const std::string& input, const std::string& script = "-") {
        Process game({VELLORA_EXE, "--data-dir", Data().string(), "--headless", "--script", script}, noDisplay,
                     input);
        const int status = game.Wait(std::chrono::seconds(120));
        return {status, game.Out(), game.Err()};
    }

    // One set of paths for each `tree` in the script, in the order they ran; the tests assert the
    // count before they index.
    static std::vector<std::set<std::string>> Trees(const std::string& out) { return e2e::GameRun::Trees(out); }

    // A missing file reads as empty text, so the expectation on a record fails with a plain
    // message.
    std::string AnalyticsRecords() { return ReadFile(Data() / "device" / "analytics" / "engine.jsonl"); }

    testsupport::TempDir dir;
    Process::Environment noDisplay = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
};

TEST_F(StartUpEndToEndTest, ANewGuestLandsOnTheGenderViewWithItsTutorial) {
    auto run = Play("wait 2\ntree\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto trees = Trees(run.out);
    ASSERT_EQ(trees.size(), 1u) << run.out;
    EXPECT_TRUE(trees[0].contains("WelcomeScreen/GenderSelectionPanel"));
    EXPECT_TRUE(trees[0].contains("Tutorial/TutorialUi/content")) << "the tutorial's overlay is up";
    EXPECT_FALSE(trees[0].contains("WelcomeScreen/CloudDataSyncPanel"));
    EXPECT_THAT(AnalyticsRecords(), HasSubstr("\"tutorial_begin\""));
}

TEST_F(StartUpEndToEndTest, AReturningGuestPassesTheSyncAndTheLoadingScreenToTheMainMenu) {
    {
        // The store is released at the end of the block, before the game opens the same folder.
        auto stored = platform::SqliteSettingsStore::Open(Data() / "device");
        stored->SetInt("genderSelectionComplete", 1);
        stored->SetInt("showAnonymousWarning", 1);
        stored->Flush();
    }
    Configure({{"mobile.region_status", "NotInEEA"}});
    // The first tree is taken 30 frames in, while the sync is still on screen, the second after 5
    // more seconds, when the main menu has taken over.
    auto run = Play("frames 30\ntree\nwait 5\ntree\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto trees = Trees(run.out);
    ASSERT_EQ(trees.size(), 2u) << run.out;
    EXPECT_TRUE(trees[0].contains("WelcomeScreen/CloudDataSyncPanel"));
    EXPECT_TRUE(trees[1].contains("MainMenu/BottomPanel"));
    EXPECT_THAT(AnalyticsRecords(), HasSubstr("\"loading_time\""));

    // The record the run wrote carries its first login.
    const nlohmann::json record = e2e::GameRun::SavedRecord(Data() / "device");
    // `value` below throws on anything but an object. A missing date falls back to "" there and
    // fails just like an empty one.
    ASSERT_TRUE(record.is_object()) << record;
    EXPECT_FALSE(record.value("firstLoginDate", "").empty()) << record;
}

TEST_F(StartUpEndToEndTest, AClientBelowTheMinimumVersionSeesOnlyTheUpdatePopup) {
    RemoteConfig(R"({"min_android_client": 999999})");
    auto run = Play("wait 3\ntree\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto trees = Trees(run.out);
    ASSERT_EQ(trees.size(), 1u) << run.out;
    bool updatePopup = false;
    for (const auto& path : trees[0]) {
        updatePopup = updatePopup || path.starts_with("WelcomePopups/ForceUpdatePopUp");
        // Only the panels themselves match: "WelcomeScreen/GenderSelectionPanel" does, a node
        // below it such as "WelcomeScreen/GenderSelectionPanel/Content" does not.
        EXPECT_FALSE(path.starts_with("WelcomeScreen/") && path.ends_with("Panel")) << path << " is shown";
    }
    EXPECT_TRUE(updatePopup) << run.out;
}

// The script comes through a pipe in two parts: the player sees the warning, the configuration is mended, then
// the player taps "Retry". The first part ends with a screenshot, whose file says the game got that far.
TEST_F(StartUpEndToEndTest, AnUnreadableConfigurationOnAFreshDeviceWarnsAndRetryGoesOnOnceMended) {
    RemoteConfig("{ not json");
    const std::filesystem::path script = dir / "script.fifo";
    const std::filesystem::path reached = dir / "warned.png";
    // The pipe has to exist before the thread and the game open it.
    ASSERT_EQ(mkfifo(script.c_str(), 0600), 0);
    const std::string popup = "WelcomePopups/WarningMessagePopUp(Clone)/Card/";
    // Opening a pipe for writing blocks until a reader opens it, so the player needs a thread of
    // its own while the main thread starts the game. `lines` stays open between the two parts, as
    // closing it would end the script early.
    std::thread player([&] {
        std::ofstream lines(script);
        // The flush at the end sends the first part off; left in the stream's buffer, it would
        // never lead to the screenshot awaited below.
        lines << "wait 2\n"
              << "expect-text " << popup << "Body/Content/Label0 Error Connecting to our servers!\n"
              << "expect-text " << popup << "Buttons/Row0/Button0/Label Retry\n"
              << "screenshot " << reached.string() << "\n"
              << std::flush;
        // Gives up after 6000 * 10 ms = 60 s, half of Play's own limit, so a game that never gets
        // there does not hold the thread for good.
        for (int i = 0; i < 6000 && !std::filesystem::exists(reached); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Mended before the tap is sent, so Retry cannot read the broken text again.
        RemoteConfig("{}");
        lines << "tap " << popup << "Buttons/Row0/Button0\nwait 2\ntree\nquit\n";
    });
    auto run = Play("", script.string());
    // Joined before the first assertion: a failed one returns from the test, and destroying a
    // thread that is still joinable ends the whole program.
    player.join();
    ASSERT_EQ(run.status, 0) << run.err;
    auto trees = Trees(run.out);
    ASSERT_EQ(trees.size(), 1u) << run.out;
    EXPECT_TRUE(trees[0].contains("WelcomeScreen/GenderSelectionPanel"));
    EXPECT_FALSE(trees[0].contains("WelcomePopups/WarningMessagePopUp(Clone)"));
}

}  // namespace
