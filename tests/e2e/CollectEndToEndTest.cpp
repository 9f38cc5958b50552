#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "Process.h"
#include "TempDir.h"
#include "engine/Clock.h"
#include "platform/servicesdb/ServicesDatabase.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/socialservice/LocalSocialService.h"
#include "platform/socialservice/SocialStore.h"
#include "posting/records/DressupPostData.h"
#include "posting/records/UserPost.h"

namespace {

using e2e::Process;
// The visible nodes of one `tree`, by path: their text, empty for a node without one.
using Tree = std::map<std::string, std::string>;

constexpr std::int64_t StartCredit = 700;  // a new player's coins
constexpr std::int64_t StartMoney = 50;
const std::string Slots = "MainMenu/UploadPanel/Content/Slots/";
const std::string Screen = "MainMenu/UploadedImagePanel/";
const std::string RewardPopup = "MainMenuPopups/UploadRewardPopUp(Clone)/Card/";
const std::string UploadNowPopup = "MainMenuPopups/QueueUploadInProgressPopUp(Clone)/Card/";

std::vector<Tree> Trees(const std::string& out) {
    std::vector<Tree> trees;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with('[')) continue;
        auto nodes = nlohmann::json::parse(line, nullptr, false);
        if (!nodes.is_array()) continue;
        Tree tree;
        for (const auto& node : nodes) tree[node.value("path", "")] = node.value("text", "");
        trees.push_back(std::move(tree));
    }
    return trees;
}

// The number a reward popup row shows ("<color=#000000>936</color>\nVellora Coin").
std::int64_t RowAmount(const std::string& row) {
    const auto start = row.find('>') + 1;
    return std::stoll(row.substr(start, row.find('<', start) - start));
}

// A returning guest starts the game, headless, on a data folder whose earlier run left two dress-up posts in the
// upload queue: one uploaded, one with an hour to go.
class CollectEndToEndTest : public ::testing::Test {
protected:
    CollectEndToEndTest() {
        std::filesystem::create_directories(Device());
        e2e::GameRun::Configure(Data(), {{"mobile.region_status", "NotInEEA"}});
        auto stored = platform::SqliteSettingsStore::Open(Device());
        stored->SetInt("genderSelectionComplete", 1);
        stored->SetInt("showAnonymousWarning", 1);
        stored->Flush();
    }

    std::filesystem::path Data() const { return dir / "data"; }
    std::filesystem::path Device() const { return Data() / "device"; }

    Process::Result Play(const std::string& script) {
        Process game({VELLORA_EXE, "--data-dir", Data().string(), "--headless", "--script", "-"},
                     {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, script);
        const int status = game.Wait(std::chrono::seconds(120));
        return {status, game.Out(), game.Err()};
    }

    // Slot `slot` holds a dress-up post of `likes` likes captioned `caption`, one of its comments verified, with
    // `status` and, for a running one, a countdown of `waitMs` from now.
    void LeavePost(int slot, int status, const std::string& caption, std::int32_t likes, std::uint64_t waitMs) {
        vellora::DressupPostData outfit;
        outfit.gender = 1;
        outfit.Situation = 1;
        outfit.DressQuality = 3;  // Positive: the likes are published as they are
        vellora::UserPost post;
        post.type = vellora::UserPostType::dressup;
        post.fakeLikes = likes;
        post.followersFromPost = 40;
        post.postData = outfit.ToJsonText();
        post.description = caption;
        for (int i = 0; i < 4; ++i) {
            post.comments.push_back({"Fan " + std::to_string(i), i, "", i == 0, {}, " So stylish! ", ""});
        }
        auto settings = platform::SqliteSettingsStore::Open(Device());
        const std::string key = "queuedPost" + std::to_string(slot);
        settings->SetInt(key + "Status", status);
        settings->SetInt(key + "Type", static_cast<int>(post.type));
        settings->SetString(key + "Data", post.ToJsonText());
        if (waitMs > 0) {
            const std::string timer = std::to_string(100 + slot);
            settings->SetInt("TimeManagerStatus" + timer, 2);
            settings->SetString("TimeManagerStartTime" + timer, std::to_string(engine::SystemClock().LocalTicks()));
            settings->SetString("TimeManagerWaitTime" + timer, std::to_string(waitMs));
        }
        ASSERT_TRUE(settings->Flush());
    }

    std::vector<int> Statuses() const {
        auto settings = platform::SqliteSettingsStore::Open(Device());
        std::vector<int> statuses;
        for (int i = 0; i < 4; ++i) statuses.push_back(settings->GetInt("queuedPost" + std::to_string(i) + "Status"));
        return statuses;
    }

    // What the analytics services were sent, every file together.
    std::string AnalyticsRecords() const {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(Device() / "analytics")) {
            std::ifstream in(entry.path());
            all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return all;
    }

    testsupport::TempDir dir;
};

TEST_F(CollectEndToEndTest, AnUploadedPostIsCollectedAndAWaitingOneFinishedForMoney) {
    LeavePost(0, 4, "Ready for the party", 120, 0);
    // An hour, and the part of a second the game takes to start, so that 55 s later 59 min 5 s are left.
    LeavePost(1, 3, "Still uploading", 80, 3'600'999);

    auto collect = Play("wait 8\nclock +55\nwait 1.1\ntree\n"
                        "tap " + Slots + "Slot0/Actions/Collect\nwait 1.1\ntree\nwait 4\ntree\n"
                        "tap " + RewardPopup + "Buttons/Row0/Button0\nwait 0.5\n"
                        "tap MainMenuPopups/DialogHolder/Dialog(Clone)/Card/Button\nwait 0.5\n"
                        "tap " + Screen + "Header/BackButton\nwait 1\ntree\nwait 6\nquit\n");
    ASSERT_EQ(collect.status, 0) << collect.err;
    auto trees = Trees(collect.out);
    ASSERT_EQ(trees.size(), 4u) << collect.out;
    // The running slot counts down; its price was set when it started uploading, an hour ahead.
    EXPECT_EQ(trees[0][Slots + "Slot1/States/InProgress/Time"], " 0h 59m 5s");
    EXPECT_EQ(trees[0][Slots + "Slot1/Actions/UploadNow/Label"], "31");
    // The reward screen: the first comment row a second in, all four and the reward popup after the fifth.
    EXPECT_TRUE(trees[1].contains(Screen + "Content/Comments/Comment0"));
    EXPECT_FALSE(trees[1].contains(Screen + "Content/Comments/Comment1"));
    EXPECT_FALSE(trees[1].contains("MainMenu/UploadPanel"));
    EXPECT_EQ(trees[1][Screen + "Content/Description"], "<b></b><sprite=0>   Ready for the party ");
    EXPECT_TRUE(trees[2].contains(Screen + "Content/Comments/Comment3"));
    EXPECT_EQ(trees[2][Screen + "Content/Stats/Likes/Count"], "120");
    // The first post of a player in the guided tutorials brings 100 followers.
    EXPECT_EQ(trees[2][RewardPopup + "Body/Content/Label0"], "<color=#000000>100</color>\nFollowers");
    const std::int64_t coins = RowAmount(trees[2][RewardPopup + "Body/Content/Label1"]);
    EXPECT_GT(coins, 0);
    // Back to the profile.
    EXPECT_TRUE(trees[3].contains("MainMenu/HomeScreenPanel"));
    EXPECT_TRUE(trees[3].contains("MainMenu/BottomPanel"));
    EXPECT_FALSE(trees[3].contains("MainMenu/UploadedImagePanel"));
    // The collected slot is free and the running post moved up into it.
    EXPECT_EQ(Statuses(), (std::vector<int>{3, 0, 0, 0}));

    // Another process on the services database finds the post in the player's timeline and the fashion topic.
    std::string activityId;
    {
        platform::ServicesDatabase db(Data() / "services.db");
        platform::SocialStore store(db, platform::LocalSocialOptions{}.topics);
        const auto fashion = store.Activities(platform::ActivitiesQuery::InTopic("fashion"), 0, 20, "").entries;
        ASSERT_EQ(fashion.size(), 1u);
        const auto published = vellora::UserPost::FromJsonText(fashion[0].text);
        ASSERT_TRUE(published) << published.Error();
        EXPECT_EQ(published->description, "Ready for the party");
        EXPECT_EQ(published->fakeLikes, 120);
        const auto timeline =
            store.Activities(platform::ActivitiesQuery::UserFeed(fashion[0].author.id), 0, 20, "").entries;
        ASSERT_EQ(timeline.size(), 1u);
        EXPECT_EQ(timeline[0].text, fashion[0].text);
        activityId = timeline[0].id;
    }

    nlohmann::json record = e2e::GameRun::SavedRecord(Device());
    ASSERT_TRUE(record.is_object()) << collect.err;
    EXPECT_EQ(record["followers"], 100);
    EXPECT_EQ(record["credit"], StartCredit + coins);
    EXPECT_EQ(record["post"], 1);
    EXPECT_EQ(record["gamePost"], 1);
    EXPECT_EQ(record["totalLikes"], 120);
    EXPECT_EQ(record["maximumLikes"], 120);
    EXPECT_EQ(record["totalCommentsReceived"], 4);
    EXPECT_EQ(record["maximumComments"], 4);
    EXPECT_EQ(record["totalVerifiedComments"], 1);
    ASSERT_TRUE(record["bestShots"].is_array());
    EXPECT_EQ(record["bestShots"][0]["id"], activityId);
    EXPECT_EQ(record["bestShots"][0]["likes"], 120);
    EXPECT_EQ(record["premiumCredit"], StartMoney);

    // The next start, a few seconds of the device clock after the first (whose script moved only its own clock):
    // the post still uploading, an hour nearly whole to go, is finished now for money and collected.
    auto pay = Play("wait 8\ntap " + Slots + "Slot0/Actions/UploadNow\nwait 0.5\ntree\n"
                    "tap " + UploadNowPopup + "Buttons/Row0/Button0\nwait 1.1\ntree\nwait 6\nquit\n");
    ASSERT_EQ(pay.status, 0) << pay.err;
    trees = Trees(pay.out);
    ASSERT_EQ(trees.size(), 2u) << pay.out;
    EXPECT_EQ(trees[0][UploadNowPopup + "Body/Content/Label0"], "Dressup Upload Rewards");
    EXPECT_EQ(trees[0][UploadNowPopup + "Buttons/Row0/Button0/Label"], "Upload Now  <sprite=0>     31");
    EXPECT_TRUE(trees[0][UploadNowPopup + "Countdown"].starts_with(" 0h 59m ")) << trees[0][UploadNowPopup + "Countdown"];
    EXPECT_EQ(trees[1][Screen + "Content/Description"], "<b></b><sprite=0>   Still uploading ");
    EXPECT_EQ(Statuses(), (std::vector<int>{0, 0, 0, 0}));

    record = e2e::GameRun::SavedRecord(Device());
    ASSERT_TRUE(record.is_object()) << pay.err;
    EXPECT_EQ(record["premiumCredit"], StartMoney - 31);
    EXPECT_EQ(record["post"], 2);
    // The spend reached the services, as a resource event where a service takes one.
    EXPECT_NE(AnalyticsRecords().find(R"("call":"ResourceEvent","flowType":2,"currency":"VelloraMoney","amount":31.0,)"
                                      R"("itemType":"InstantUpload","itemId":"post_upload")"),
              std::string::npos);
}

}  // namespace
