#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "Process.h"
#include "TempDir.h"
#include "engine/Clock.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "posting/records/UserPost.h"

namespace {

using e2e::Process;

constexpr std::int64_t Hour = 3600;

// The main menu started on a data folder whose settings hold the upload queue an earlier run left behind.
class UploadQueueEndToEndTest : public ::testing::Test {
protected:
    struct Slot {
        std::int32_t status;
        std::int32_t type;
        // The countdown's start, in seconds before now, and its wait; none when the slot has no countdown.
        std::int64_t startedSecondsAgo = 0;
        std::int64_t waitSeconds = 0;
    };

    UploadQueueEndToEndTest() {
        std::filesystem::create_directories(Device());
        e2e::GameRun::Configure(dir / "data", nlohmann::json::object());
    }

    std::filesystem::path Device() const { return dir / "data" / "device"; }

    // Stores the slots as the queue keeps them, on the device clock the script starts at (the system's).
    void Leave(const std::vector<Slot>& slots) {
        auto settings = platform::SqliteSettingsStore::Open(Device());
        const std::int64_t now = engine::SystemClock().LocalTicks();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const std::string slot = "queuedPost" + std::to_string(i);
            settings->SetInt(slot + "Status", slots[i].status);
            settings->SetInt(slot + "Type", slots[i].type);
            vellora::UserPost post;
            post.type = static_cast<vellora::UserPostType>(slots[i].type);
            post.description = "Left by an earlier run";
            settings->SetString(slot + "Data", post.ToJsonText());
            settings->SetString(slot + "NotificationId", "");
            if (slots[i].waitSeconds == 0) continue;
            const std::string timer = std::to_string(100 + i);
            settings->SetInt("TimeManagerStatus" + timer, 2);
            settings->SetString("TimeManagerStartTime" + timer,
                                std::to_string(now - slots[i].startedSecondsAgo * engine::Clock::TicksPerSecond));
            settings->SetString("TimeManagerWaitTime" + timer, std::to_string(slots[i].waitSeconds * 1000));
        }
        ASSERT_TRUE(settings->Flush());
    }

    std::vector<std::int32_t> Statuses() const {
        auto settings = platform::SqliteSettingsStore::Open(Device());
        std::vector<std::int32_t> statuses;
        for (int i = 0; i < 4; ++i) statuses.push_back(settings->GetInt("queuedPost" + std::to_string(i) + "Status"));
        return statuses;
    }

    Process::Result Play(const std::string& script) {
        return Process::Run({VELLORA_EXE, "--data-dir", (dir / "data").string(), "--headless", "--scene", "MainMenu",
                             "--script", "-"},
                            {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, script);
    }

    testsupport::TempDir dir;
};

// Statuses: AVAILABLE 0, BOOKED 1, QUEUED 2, UPLOADING 3, UPLOADED 4. Kinds: dress-up 0, meme 1.
TEST_F(UploadQueueEndToEndTest, AQueueLeftByAnEarlierRunIsTakenUpAndFinishesOnTheDeviceClock) {
    // The dress-up post's two hours ran out while the game was closed; the meme post behind it waits for the
    // rest of its chained wait, half an hour; a booking and a status no queue writes were left too.
    Leave({{3, 0, 3 * Hour, 2 * Hour}, {2, 1, 3 * Hour, 3 * Hour + 1800}, {1, 0}, {9, 1}});

    auto first = Play("frames 120\nquit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(Statuses(), (std::vector<std::int32_t>{4, 3, 0, 0}))
        << "uploaded, the next one uploading, the booking and the unknown status freed\n"
        << first.err;

    auto second = Play("frames 10\nclock +1860\nframes 120\nquit\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(Statuses(), (std::vector<std::int32_t>{4, 4, 0, 0})) << second.err;
}

}  // namespace
