// A player one follower short of level 2 collects a post in the main menu: the level-up popup names the new
// level, its close offers the level's pack, and the pack bought through the store's sheet pays its currencies;
// the statistics then show the level. The shop's daily board, over two runs of the program, pays a tile per
// watched video, keeps it opened over a restart and unlocks anew a day later.
#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "GameTest.h"
#include "Process.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "UploadedPostSeed.h"
#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "platform/mobile/LocalRatingDialog.h"
#include "platform/notifications/LocalChannelNotificationScheduler.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/tuning/LocalPlayerTuning.h"
#include "platform/views/PopupRecord.h"
#include "platform/views/Views.h"
#include "posting/queue/PostQueueManager.h"
#include "posting/reward/VLDisplayImage.h"
#include "progression/levels/LevelPackManager.h"
#include "progression/levels/LevelUpGameTune.h"
#include "progression/stats/StatsPanelManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "shell/popups/InGameNotificationManager.h"
#include "shell/tuning/GameTuneManager.h"

namespace vellora {
namespace {

// Node paths for taps and text checks. They end in a slash so that a child's name can be appended,
// except Banner, which is tapped itself.
const std::string Slots = "MainMenu/UploadPanel/Content/Slots/";
const std::string PackCard = "MainMenuPopups/LevelPackView/Card/";
const std::string StoreSheet = "MainMenuPopups/StoreSheet/Card/";
const std::string RatingDialog = "MainMenuPopups/RatingDialog/Card/";
const std::string LevelCard = "MainMenu/StatsPanel/Content/Body/Content/Level/";
const std::string GameStats = "MainMenu/GameStatsPanel/Content/Tabs/";
const std::string Banner = "MainMenu/UploadPanel/Content/DailyRewardBanner";
const std::string Board = "MainMenu/ShopPanel/Content/Packs/Content/DailyReward/";

// Runs the game inside the test process, so the tests read the player, the popups and the platform
// services directly instead of parsing output.
class ProgressionEndToEndTest : public testsupport::GameTest {
protected:
    // The stored settings, the tuning answer and the follower count are set before the scene
    // loads, so that whatever it reads while loading already finds them.
    ProgressionEndToEndTest() {
        platform::SettingsStore& stored = platform::Settings::Current();
        stored.SetInt("isTutorialPaused", 1);
        testsupport::LeaveUploadedDressupPost(stored, "Level up", 120, 40);
        // The cast to a reference throws std::bad_cast if another implementation is installed,
        // which stops the test here rather than letting it run with a different answer.
        dynamic_cast<platform::LocalPlayerTuning&>(platform::PlayerTuning::Current())
            .SetAnswer(LevelUpGameTune::QuestionId, "level_pack_3");
        // Level 2 starts at 3000 followers: 2999 leaves the collect to cross the line.
        player.follower(2999);
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(1);
        GameTuneManager::Instance().Init();  // as the first load of the player's record does
        Seconds(1.0);
    }

    // The loop overwrites its result instead of stopping at the first match, so the last shown
    // record in the list wins. The result is null if none is shown, and the record stays owned by
    // the views.
    const platform::PopupRecord* Newest(const std::string& name) const {
        const platform::PopupRecord* found = nullptr;
        for (const auto& record : platform::Views::Current().Popups()) {
            if (record->templateName == name && record->shown) found = record.get();
        }
        return found;
    }

    // The title filter keeps other pending notifications out of the comparison. The lines stay in
    // the scheduler's order, which the expected list therefore checks as well.
    std::vector<std::string> PackReminders() const {
        auto& channel = dynamic_cast<platform::LocalChannelNotificationScheduler&>(
            platform::ChannelNotificationScheduler::Current());
        std::vector<std::string> lines;
        for (const auto& pending : channel.Pending()) {
            if (pending.notification.title.starts_with("Level Pack")) {
                lines.push_back(pending.notification.title + " | " + pending.notification.text);
            }
        }
        return lines;
    }

    std::size_t RatingRequests() const {
        return dynamic_cast<platform::LocalRatingDialog&>(platform::RatingDialog::Current())
            .Control()
            .CallsOf("ShowRatingDialog")
            .size();
    }

    // Each visible row adds 1. All CommentCount rows are asked, not just those of the current
    // post, so rows left over from an earlier post would be counted too.
    int RowsShown() const {
        int shown = 0;
        for (int row = 0; row < VLDisplayImage::CommentCount; ++row) {
            shown += platform::Views::Current().IsVisible(VLDisplayImage::RowCategory,
                                                          VLDisplayImage::RowPrefix + std::to_string(row));
        }
        return shown;
    }

    VLPlayerData& player = GameDataAssets::PlayerData();
};

TEST_F(ProgressionEndToEndTest, ACollectThatReachesLevelTwoShowsItsPopupThenItsPackWhichTheStoreSells) {
    player.ShowNotification(true);
    Tap(Slots + "Slot0/Actions/Collect");
    Seconds(6.0);
    // The popup must be up by now. The press is an ASSERT because the level-up popup checked next
    // only follows from it.
    ASSERT_TRUE(platform::Views::Current().PressPopupButton("UploadRewardPopUp", 0));
    Seconds(1.0);
    const platform::PopupRecord* levelUp = Newest("LevelUpPopUp");
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->labels, (std::vector<std::string>{"Reached Level 2! You Unlocked"}));
    // The level is already recorded while its popup is still open.
    EXPECT_EQ(player.PlayerLastLevel(), 2);

    ASSERT_TRUE(platform::Views::Current().PressPopupButton("LevelUpPopUp", 0));
    Seconds(2.0);
    ASSERT_TRUE(Visible("LevelPackView"));
    EXPECT_EQ(TextAt(PackCard + "Price"), "$9.99");
    EXPECT_EQ(TextAt(PackCard + "Money/Amount"), "1.5K Money");
    // Checking the three reminders before the purchase gives the empty list after it a meaning:
    // buying has withdrawn them.
    EXPECT_EQ(PackReminders(), (std::vector<std::string>{"Level Pack 2 | One Day to go!",
                                                         "Level Pack 2 | 6 Hours to go!",
                                                         "Level Pack 2 | 3 Hours to go!"}));

    // The popup's close asked for a rating after the offer: the platform's dialog stands over it until answered.
    EXPECT_EQ(RatingRequests(), 1u);
    // The dialog takes the taps meant for the card beneath, so it has to be postponed before the
    // pack can be bought.
    EXPECT_FALSE(engine::Input::TakesTap(At(PackCard + "BuyButton")));
    Tap(RatingDialog + "PostponeButton", 1.0);

    // The balances are read after the collect and the level-up, so anything those paid stays out
    // of the differences. A player holding 200 money here must hold 1700 after the purchase,
    // matching the "1.5K Money" on the card.
    const std::int32_t money = player.PremiumCurrency();
    const std::int32_t coins = player.NormalCurrency();
    Tap(PackCard + "BuyButton");
    EXPECT_EQ(player.PremiumCurrency(), money) << "the card only starts the purchase";
    // Only this second tap, on the store's sheet, pays; the card's button merely opened the sheet.
    Tap(StoreSheet + "BuyButton", 1.0);
    EXPECT_EQ(player.PremiumCurrency(), money + 1500);
    EXPECT_EQ(player.NormalCurrency(), coins + 75000);
    EXPECT_EQ(platform::Settings::Current().GetInt("LevelPackStatus2"), 1);
    EXPECT_TRUE(PackReminders().empty());
    EXPECT_FALSE(Visible("LevelPackView"));

    Seconds(1.0);
    // The purchase leads to the profile, with the bottom bar the reward screen had hidden.
    EXPECT_TRUE(Visible("HomeScreenPanel"));
    ASSERT_TRUE(Visible("BottomPanel"));

    // The home's statistics tab states the level and the followers the next one needs.
    Tap("MainMenu/HomeScreenPanel/Content/Tabs/Stats");
    EXPECT_EQ(TextAt(LevelCard + "LevelButton/Text"), "Level 2");
    // Only the target after the slash is compared, since the count before it depends on what the
    // collect brought.
    EXPECT_TRUE(TextAt(LevelCard + "Followers").ends_with("/10K")) << TextAt(LevelCard + "Followers");

    // The bar's statistics screen: achievements are still to come, best shots need three posts.
    Tap("MainMenu/BottomPanel/StatsButton");
    Tap(GameStats + "Achievements");
    ASSERT_NE(Newest("ComingSoonPopUp"), nullptr);
    ASSERT_TRUE(platform::Views::Current().PressPopupButton("ComingSoonPopUp", 0));
    Seconds(0.6);
    Tap(GameStats + "BestShots");
    const platform::PopupRecord* warning = Newest(InGameNotificationManager::TemplateName);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->labels.front(), StatsPanelManager::NoBestShotsText);
}

// The first post is collected and the pack bought as in the test above, to leave the reward screen
// by way of the purchase. A second post then shows whether that screen starts clean.
TEST_F(ProgressionEndToEndTest, APackBoughtOverTheRewardScreenLeavesTheNextCollectToRevealItsRowsOneByOne) {
    Tap(Slots + "Slot0/Actions/Collect");
    Seconds(6.0);
    ASSERT_TRUE(platform::Views::Current().PressPopupButton("UploadRewardPopUp", 0));
    Seconds(1.0);
    ASSERT_TRUE(platform::Views::Current().PressPopupButton("LevelUpPopUp", 0));
    Seconds(2.0);
    // Dialog first, then card, then sheet: the dialog covers the card until it is answered.
    Tap(RatingDialog + "PostponeButton", 1.0);
    Tap(PackCard + "BuyButton");
    Tap(StoreSheet + "BuyButton", 2.0);
    ASSERT_TRUE(Visible("HomeScreenPanel")) << "the purchase led away from the reward screen, not its back button";
    EXPECT_FALSE(Visible("UploadedImagePanel"));

    UserPost second;
    second.type = UserPostType::dressup;
    second.fakeLikes = 90;
    second.postData = DressupPostData{}.ToJsonText();
    // These four comments are the four rows expected at the end.
    for (int i = 0; i < 4; ++i) second.comments.push_back({"Friend " + std::to_string(i), i, "", false, {}, " Wow ", ""});
    // The post enters the slot already marked UPLOADED, so it can be collected without playing
    // through an upload.
    PostQueueManager::Instance().Slot(0).QueuePost(UserPostType::dressup, second, RewardType::DressupV0,
                                                   QueuedPost::QueuedPostStatus::UPLOADED, 0);
    Tap("MainMenu/BottomPanel/UploadButton");
    Tap(Slots + "Slot0/Actions/Collect", 0.5);
    ASSERT_TRUE(Visible("UploadedImagePanel"));
    // From this check on, the reveal runs 0 rows at once, 1 row after 0.6 seconds and all 4 after
    // 3.6 seconds. The middle check is what tells a row-by-row reveal from one that shows them all
    // together.
    EXPECT_EQ(RowsShown(), 0) << "no row of the last post is left shown";
    Seconds(0.6);
    EXPECT_EQ(RowsShown(), 1);
    Seconds(3.0);
    EXPECT_EQ(RowsShown(), 4);
}

// The game started as a returning player starts it, headless on a data folder of its own, from the first scene.
class ProgressionRunTest : public ::testing::Test {
protected:
    // The folder must exist before the store is opened in it, and the flush writes the settings
    // out before the game, a separate process, opens the same store.
    ProgressionRunTest() {
        std::filesystem::create_directories(Device());
        e2e::GameRun::Configure(dir.Path() / "data", {{"mobile.region_status", "NotInEEA"}});
        auto stored = platform::SqliteSettingsStore::Open(Device());
        stored->SetInt("genderSelectionComplete", 1);
        stored->SetInt("showAnonymousWarning", 1);
        stored->SetInt("isTutorialPaused", 1);
        stored->Flush();
    }

    // The game is given the "data" folder, while its settings and saved record are read from
    // "device" inside it.
    std::filesystem::path Device() const { return dir.Path() / "data" / "device"; }

    // Each call is a fresh start of the program on the same data folder, so a second call acts as
    // a restart. The script goes in through standard input, and both display variables are removed
    // so that the run cannot depend on a desktop session. Process is used directly because Run
    // would keep Wait's default of 60 seconds; a run past 120 seconds returns -1 and fails the
    // caller's status check.
    e2e::Process::Result Play(const std::string& script) {
        e2e::Process game({VELLORA_EXE, "--data-dir", (dir.Path() / "data").string(), "--headless", "--script", "-"},
                          {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, script);
        const int status = game.Wait(std::chrono::seconds(120));
        return {status, game.Out(), game.Err()};
    }

    testsupport::TempDir dir;
};

// The two runs share nothing but the data folder, so what the second one shows of the first must
// have been saved.
TEST_F(ProgressionRunTest, TheBoardsVideoPaysOneTileKeptOverARestartUntilTheNextDay) {
    const std::string openBoard = "wait 8\ntap " + Banner + "\nwait 1\n";
    // The advert gets 5.5 seconds before its close button is tapped, and 4 more pass before the
    // tree is printed and the game quits, which leaves time for the payment.
    auto watch = Play(openBoard + "tap " + Board + "WatchAdButton\nwait 5.5\n"
                      "tap Adverts/AdScreen/Card/Close\nwait 4\ntree\nquit\n");
    ASSERT_EQ(watch.status, 0) << watch.err;
    std::smatch amounts;
    // The test does not fix the reward but takes it from the message. "You have received 5 Premium
    // and 100 Gold" makes paid 5 and gold 100, so the record must then hold 50 + 5 = 55 and 700 +
    // 100 = 800.
    ASSERT_TRUE(std::regex_search(watch.out, amounts, std::regex("You have received (\\d+) Premium and (\\d+) Gold")))
        << watch.out;
    const std::int64_t paid = std::stoll(amounts[1]);
    const std::int64_t gold = std::stoll(amounts[2]);
    EXPECT_GT(paid, 0);
    const nlohmann::json record = e2e::GameRun::SavedRecord(Device());
    ASSERT_TRUE(record.is_object()) << watch.err;
    EXPECT_EQ(record["premiumCredit"], 50 + paid);  // a new player's money and coins, and the tile's
    EXPECT_EQ(record["credit"], 700 + gold);
    // The store is opened anew to read what the finished game left on disk. One opened tile gives
    // index 1, the tile the next run must show as selected.
    EXPECT_EQ(platform::SqliteSettingsStore::Open(Device())->GetInt("_openedTillIndex"), 1);

    // The clock moves on by 86400 seconds, exactly 24 hours, between the two trees: the first
    // shows the board just after the restart, the second a day later.
    auto next = Play(openBoard + "tree\nclock +86400\nwait 2\ntree\nquit\n");
    ASSERT_EQ(next.status, 0) << next.err;
    const auto trees = e2e::GameRun::Trees(next.out);
    // This has to be an ASSERT, since the lines below index both trees.
    ASSERT_EQ(trees.size(), 2u) << next.out;
    const std::string first = Board + "Groups/Group0/Tile0/";
    const std::string second = Board + "Groups/Group0/Tile1/";
    EXPECT_TRUE(trees[0].contains(first + "Tick")) << "opened at the restart, unpaid";
    EXPECT_TRUE(trees[0].contains(second + "Selected"));
    EXPECT_FALSE(trees[1].contains(first + "Tick")) << "a day on, the board starts afresh";
    EXPECT_TRUE(trees[1].contains(first + "Selected"));
    // The stored index is back at 0, in step with Tile0 being selected again.
    EXPECT_EQ(platform::SqliteSettingsStore::Open(Device())->GetInt("_openedTillIndex"), 0);
    // The same total as after the first run also shows that the new day's reset paid nothing by
    // itself.
    EXPECT_EQ(e2e::GameRun::SavedRecord(Device())["premiumCredit"], 50 + paid) << "the restart paid nothing again";
}

}  // namespace
}  // namespace vellora
