#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "Process.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/socialservice/LocalSocialService.h"

namespace {

using e2e::Process;

const std::string Gender = "WelcomeScreen/GenderSelectionPanel/Content/";
const std::string Popups = "MainMenuPopups/";
const std::string Dressup = "MainMenu/DressupPanel/Content/";
const std::string Compose = "MainMenu/UploadImagePanel/Content/";
const std::string Comments = "MainMenu/AddCommentPanel/Drawer/CommentPanel/";
const std::string Home = "MainMenu/HomeScreenPanel/Content/";
const std::string EditProfile = "MainMenu/EditProfilePanel/Content/";
const std::string Profile = "MainMenu/FriendsProfilePanel/Content/";
std::string FeedCard(int i) { return "MainMenu/FeedPanel/Content/Posts/List/Content/Item" + std::to_string(i) + "/Card/"; }
const std::string Feed = FeedCard(0);
const std::string SinglePost = "MainMenu/FeedSinglePostPanel/Content/";

std::string CommentRow(int i) {
    return "MainMenu/PostCommentsPanel/Content/Body/List/Content/Item" + std::to_string(i) + "/Comment/Line/Texts/";
}

// The visible nodes of each `tree` of a run, by path, with their texts (empty for a node without one).
using Tree = std::map<std::string, std::string>;
std::vector<Tree> Trees(const std::string& out) {
    std::vector<Tree> trees;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const auto nodes = line.starts_with('[') ? nlohmann::json::parse(line, nullptr, false) : nlohmann::json();
        if (!nodes.is_array()) continue;
        Tree& tree = trees.emplace_back();
        for (const auto& node : nodes) tree[node.value("path", "")] = node.value("text", "");
    }
    return trees;
}

// Two players, each on a device of their own, sharing one services database: they post, befriend, like,
// comment and look at each other's profiles, each run a headless game of its own.
class FeedEndToEndTest : public testsupport::EngineTest {
protected:
    FeedEndToEndTest() {
        for (const char* player : {"A", "B"}) {
            std::filesystem::create_directories(Device(player));
            e2e::GameRun::Configure(Data(player), {{"mobile.region_status", "NotInEEA"}});
            // Past the guided tutorials, so that what a run shows follows from its script alone.
            auto settings = platform::SqliteSettingsStore::Open(Device(player));
            settings->SetInt("isTutorialPaused", 1);
            EXPECT_TRUE(settings->Flush());
        }
        std::filesystem::create_directories(ServicesFile().parent_path());
    }

    std::filesystem::path Data(const std::string& player) const { return dir.Path() / player; }
    std::filesystem::path Device(const std::string& player) const { return Data(player) / "device"; }
    std::filesystem::path ServicesFile() const { return dir.Path() / "S" / "services.db"; }

    Process::Result Play(const std::string& player, const std::string& script) {
        Process game({VELLORA_EXE, "--data-dir", Data(player).string(), "--services", ServicesFile().string(),
                      "--headless", "--script", "-"},
                     {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, script + "quit\n");
        const int status = game.Wait(std::chrono::seconds(180));
        return {status, game.Out(), game.Err()};
    }

    // A new player's first run: the gender and the introduction, a dress-up picture in three bought clothes,
    // captioned and queued, the two-hour wait passed with the clock, and the post collected.
    static std::string FirstRun() {
        const std::string intro = "TutorialFlow/TutorialPanel/OnBoardingPanel1/";
        const std::string drawer = Dressup + "Drawer/WardrobeDrawer/";
        const std::string shop = drawer + "Items/Scroll/DressSet/";
        const auto wear = [&](const std::string& option, const std::string& tile) {
            return "tap " + drawer + "WardrobeOptions/" + option + "\nwait 0.3\ntap " + drawer + "SHOP\nwait 0.3\n"
                   "tap " + shop + tile + "\nwait 0.3\n";
        };
        return "wait 2\ntap " + Gender + "Genders/Female\ntap " + Gender + "Continue\nwait 6\n"
               "tap " + intro + "Page0/NextButton\nwait 1\ntap " + intro + "Page1/NextButton\nwait 1\n"
               "tap " + intro + "Page2/StartButton\nwait 6\n"
               "tap MainMenu/UploadPanel/Content/Games/Dressup\nwait 0.5\n"
               "tap " + Popups + "SarcasmModePopUp(Clone)/Card/Buttons/Row0/Button2\nwait 0.5\n"
               "tap " + Popups + "StoryPopUp(Clone)/Card/Buttons/Row0/Button0\nwait 1\n" +
               wear("Top", "ShopTop/Items/Item15") + wear("Bottom", "ShopLeggings/Items/Item62") +
               wear("Shoes", "ShopShoes/Items/Item80") +
               "tap " + Dressup + "Stage/CameraButton\nwait 0.5\n"
               "tap " + Popups + "InvoicePopUp(Clone)/Card/Button0\nwait 1.5\n"
               "tap " + Compose + "CaptionButton\nwait 0.5\n"
               "tap " + Comments + "Options/Option0\n"
               "tap " + Comments + "TopFields/CompleteButton\nwait 0.5\n"
               "tap " + Compose + "UploadButton\nwait 1\n"
               "clock +7201\nwait 2\n"
               "tap MainMenu/UploadPanel/Content/Slots/Slot0/Actions/Collect\nwait 6\n"
               "tap " + Popups + "UploadRewardPopUp(Clone)/Card/Buttons/Row0/Button0\nwait 1.5\n";
    }
    // A returning guest's start, past the reminder to sign in.
    static std::string Resume() {
        return "wait 2\ntap WelcomeScreen/AnonymousReminderPanel/Content/ContinueAsGuest\nwait 8\n";
    }
    // The name and bio set on the profile.
    static std::string NameAndBio(const std::string& name, const std::string& bio) {
        return Resume() + "tap MainMenu/BottomPanel/HomeButton\nwait 1\ntap " + Home + "EditProfile\nwait 1\n"
               "type " + EditProfile + "Fields/username " + name + "\n"
               "type " + EditProfile + "Fields/bio " + bio + "\n"
               "tap " + EditProfile + "Buttons/Save\nwait 2\n";
    }

    // The social service as the device of `player` runs it: it resumes the player's user.
    platform::LocalSocialService& DeviceService(const std::string& player) {
        platform::LocalSocialOptions options;
        options.databaseFile = ServicesFile();
        options.deviceFolder = Device(player);
        auto& service = *services.emplace_back(std::make_unique<platform::LocalSocialService>(options));
        bool done = false;
        service.Init([&] { done = true; }, [](const std::string& error) { ADD_FAILURE() << error; });
        EXPECT_TRUE(FramesUntil([&] { return done; }));
        return service;
    }

    testsupport::TempDir dir;
    std::vector<std::unique_ptr<platform::LocalSocialService>> services;
};

TEST_F(FeedEndToEndTest, TwoPlayersBefriendLikeCommentAndSeeEachOthersProfilesAndPosts) {
    // 1. Each player's first run.
    for (const auto& [player, name, bio] : {std::tuple{"A", "Al Tester", "Likes trains"},
                                            std::tuple{"B", "Bea Tester", "Loves tacos"}}) {
        Process::Result first = Play(player, FirstRun());
        ASSERT_EQ(first.status, 0) << player << ": " << first.err;
        first = Play(player, NameAndBio(name, bio));
        ASSERT_EQ(first.status, 0) << player << ": " << first.err;
    }

    // 2. B's device adds A as a friend.
    const std::string al = DeviceService("A").CurrentUser().id;
    platform::LocalSocialService& bea = DeviceService("B");
    const std::string beaId = bea.CurrentUser().id;
    ASSERT_FALSE(al.empty());
    ASSERT_NE(al, beaId);
    bool befriended = false;
    bea.AddFriends({al}, [&](int) { befriended = true; }, [](const std::string& error) { ADD_FAILURE() << error; });
    ASSERT_TRUE(FramesUntil([&] { return befriended; }));

    // 3. A's feed holds B's post; A likes it and comments on it with a suggested text, then opens B's profile,
    // where the friendship can be undone and made again.
    const std::string shot = (dir.Path() / "profile.png").string();
    Process::Result run = Play("A", Resume() + "tap MainMenu/BottomPanel/FeedButton\nwait 2\n"
                    "expect-text " + Feed + "Top/Author/Names/Name bea tester \n"
                    "tree\ntap " + Feed + "Stats/LikeButton\nwait 1\ntree\n"
                    "tap " + Feed + "Stats/CommentButton\nwait 1.5\ntree\n"
                    "tap " + Comments + "Options/Option0\ntap " + Comments + "TopFields/CompleteButton\nwait 1.5\ntree\n"
                    "tap MainMenu/PostCommentsPanel/Header/BackButton\nwait 1\n"
                    "tap " + Feed + "Top/Author\nwait 2\n"
                    "expect-text " + Profile + "Profile/Info/Name bea tester \n"
                    "expect-text " + Profile + "Profile/Info/Bio Loves tacos\n"
                    "expect-text " + Profile + "Counts/Posts/Count 1\n"
                    "expect-text " + Profile + "Buttons/Unfriend/Label Unfriend\n"
                    "tap " + Profile + "Buttons/Unfriend\nwait 1\n"
                    "expect-text " + Profile + "Buttons/AddFriend/Label Add Friend\n"
                    "tap " + Profile + "Buttons/AddFriend\nwait 1\n"
                    "expect-text " + Profile + "Buttons/Unfriend/Label Unfriend\n"
                    "screenshot " + shot + "\ntree\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<Tree> trees = Trees(run.out);
    ASSERT_EQ(trees.size(), 5u) << run.out;
    EXPECT_FALSE(trees[0][Feed + "Top/Author/Names/Followers"].empty());
    EXPECT_FALSE(trees[0][Feed + "Caption"].empty());
    EXPECT_EQ(std::stoi(trees[1][Feed + "Stats/Likes"]), std::stoi(trees[0][Feed + "Stats/Likes"]) + 1);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(trees[2].contains(CommentRow(i) + "Name")) << i;
    EXPECT_EQ(trees[3][CommentRow(0) + "Name"].find("al tester"), 0u) << trees[3][CommentRow(0) + "Name"];
    EXPECT_TRUE(trees[4].contains(Profile + "Posts/Grid/Content/Item0"));
    EXPECT_FALSE(trees[4].contains(Profile + "NoPosts"));
    EXPECT_TRUE(std::filesystem::exists(shot));

    // 4. B's feed holds A's post, B's home grid B's own, whose single post counts A's comment with the fan
    // comments, and lists it after them.
    run = Play("B", Resume() + "tap MainMenu/BottomPanel/FeedButton\nwait 2\n"
                    // B's own post is newer than A's.
                    "expect-text " + FeedCard(1) + "Top/Author/Names/Name al tester \n"
                    "tap MainMenu/BottomPanel/HomeButton\nwait 2\ntree\n"
                    "tap " + Home + "Gallery/Posts/Grid/Content/Item0/Tap\nwait 2\n"
                    "expect-text " + SinglePost + "Holder/Body/Content/Card/Stats/Comments 5\n"
                    "tap " + SinglePost + "Holder/Body/Content/Card/Stats/CommentButton\nwait 1.5\ntree\n");
    ASSERT_EQ(run.status, 0) << run.err;
    trees = Trees(run.out);
    ASSERT_EQ(trees.size(), 2u) << run.out;
    EXPECT_TRUE(trees[0].contains(Home + "Gallery/Posts/Grid/Content/Item0"));
    EXPECT_FALSE(trees[0].contains(Home + "Gallery/Posts/Grid/Content/Item1"));
    EXPECT_EQ(trees[1][CommentRow(4) + "Name"].find("al tester"), 0u) << trees[1][CommentRow(4) + "Name"];

    // B's device finds A's friendship among B's unread notifications.
    std::vector<platform::SocialNotification> unread;
    bool listed = false;
    bea.GetNotifications({"unread"}, {}, [&](const platform::Page<platform::SocialNotification>& page) {
        unread = page.entries;
        listed = true;
    }, [](const std::string& error) { ADD_FAILURE() << error; });
    ASSERT_TRUE(FramesUntil([&] { return listed; }));
    const auto from = [&](const std::string& words) {
        return std::any_of(unread.begin(), unread.end(), [&](const platform::SocialNotification& n) {
            return n.sender == al && n.text.find(words) != std::string::npos;
        });
    };
    EXPECT_TRUE(from("added you as a friend"));
    EXPECT_TRUE(from("liked your post"));
    EXPECT_TRUE(from("commented on your post"));
}

}  // namespace
