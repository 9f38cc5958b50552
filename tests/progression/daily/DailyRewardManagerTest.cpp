/*
 * Runs a daily reward board of eight tiles through its life: unlocking groups for a period, paying
 * a tile for each watched video, completing, restarting and rolling over to the next period. The
 * fixture owns the player, the tiles and the watch button, which outlive a board, while Make
 * builds a board over them as a new run of the game would. Random draws and video outcomes are
 * scripted before the step that uses them, and frames are stepped afterwards to let the results
 * arrive. Progress passes from one board to the next through the platform settings.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "core/time/TimeController.h"
#include "engine/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/notifications/LocalCategoryNotificationScheduler.h"
#include "platform/settings/Settings.h"
#include "posting/rating/ScriptedInts.h"
#include "progression/daily/DailyRewardManager.h"
#include "progression/premium/VLPremiumRewardManager.h"
#include "shell/ShellServicesFixture.h"

namespace vellora {
namespace {

using Outcome = platform::LocalAdMediation::Outcome;

// A board of four groups of two tiles; tile t of group g pays 10 × (g + 1) + t money and 100 × (g + 1) coins.
class DailyRewardManagerTest : public testing::ShellServicesTest {
protected:
    DailyRewardManagerTest() {
        // Both balances start at zero, so a later balance is exactly what the board has paid.
        player.PremiumCurrency(0);
        player.NormalCurrency(0);
        player.ShowNotification(true);
        ads.Loaded();
        BuildPopup();
        engine::Node& section = TestScene().CreateRoot("Board");
        watch = &section.AddChild("Watch").AddComponent<engine::Button>();
        timerText = &section.AddChild("Timer").AddComponent<engine::Text>();
        for (int g = 0; g < 4; ++g) {
            engine::Node& group = section.AddChild("Group" + std::to_string(g));
            groups.push_back(&group);
            for (int t = 0; t < 2; ++t) {
                engine::Node& tile = group.AddChild("Tile" + std::to_string(t));
                auto& button = tile.AddComponent<RewardButton>();
                button.selected = &tile.AddChild("Selected");
                button.notSelected = &tile.AddChild("NotSelected");
                button.tick = &tile.AddChild("Tick");
                tiles.push_back(&button);
            }
        }
        Frames(2);
    }

    // Builds the premium popup with the texts and coin picture it fills, and keeps pointers to the
    // sentence and the coin so that tests can read what the player would see.
    void BuildPopup() {
        engine::Node& view = MainMenuView(VLPremiumRewardManager::ViewName, false);
        auto& popup = view.AddComponent<VLPremiumRewardManager>();
        popup.premiumCreditText = &view.AddChild("Count").AddComponent<engine::Text>();
        popup.finalPremiumCreditText = &view.AddChild("Sentence").AddComponent<engine::Text>();
        popup.normalCurrencyImage = &view.AddChild("Coin").AddComponent<engine::Image>();
        sentence = popup.finalPremiumCreditText.Get();
        coin = &popup.normalCurrencyImage->GetNode();
    }

    // The board as the main menu makes it (a new run of the game); it starts in the next frame.
    DailyRewardManager& Make(bool disableTimer = false) {
        engine::Node& node = TestScene().CreateRoot("DailyReward");
        // The node stays inactive while its components are wired; switched on earlier, the board
        // could start with its fields still unset.
        node.SetActive(false);
        auto& timer = node.AddComponent<TimeController>(static_cast<int>(TimeController::TimeControllersEnums::DailyRewardTimer));
        auto& board = node.AddComponent<DailyRewardManager>();
        board.timeManager = &timer;
        board.openMediationSo = &ads;
        board.watchAdButton = watch;
        board.timerText = timerText;
        board.disableTimer = disableTimer;
        board.playerData = &player;
        board.localNotificationSystem = &TestScene().CreateRoot("Reminders").AddComponent<LocalNotificationsSystem>();
        board.localNotificationSystem->playerData = &player;
        for (int g = 0; g < 4; ++g) {
            DailyRewardManager::RewardGroup group;
            group.rewardGroup = groups[static_cast<std::size_t>(g)];
            for (int t = 0; t < 2; ++t) {
                const std::int32_t money = 10 * (g + 1) + t;
                // Minimum and maximum are equal, so the payout does not depend on the draw. Tiles
                // lie flat in one list, two to a group: group 1, tile 0 is index 2 and pays 20
                // money and 200 coins.
                group.rewardItems.push_back({tiles[static_cast<std::size_t>(2 * g + t)], {money, money, 100 * (g + 1), 100 * (g + 1)}});
            }
            board.rewardGroups.push_back(group);
        }
        node.SetActive(true);
        Frames(1);
        return board;
    }

    // A tap of the watch button and the video's end.
    void Watch(Outcome outcome) {
        // The outcome is set before the press, because the press is what starts the show.
        ads_->ScriptOutcome(outcome);
        watch->Press();
        Frames(3);
    }

    // For each tile: 'o' opened, 's' selected, '-' neither.
    std::string Tiles() const {
        std::string drawn;
        // Opened is tested first, so a tile that is both opened and selected is drawn as 'o'.
        for (const RewardButton* tile : tiles) drawn += tile->IsOpened() ? 'o' : tile->IsSelected() ? 's' : '-';
        return drawn;
    }
    int GroupsShown() const {
        int shown = 0;
        for (const engine::Node* group : groups) shown += group->ActiveSelf() ? 1 : 0;
        return shown;
    }

    // Declared before the mediation and the scheduler, because members are initialised in this
    // order and both take the folder's path.
    testsupport::TempDir dir;
    std::shared_ptr<testsupport::ScriptedInts> random =
        scope.Use<engine::Random>(std::make_shared<testsupport::ScriptedInts>());
    std::shared_ptr<platform::LocalAdMediation> ads_ =
        scope.Use<platform::AdMediation>(std::make_shared<platform::LocalAdMediation>(dir.Path()));
    std::shared_ptr<platform::LocalCategoryNotificationScheduler> reminders =
        scope.Use<platform::CategoryNotificationScheduler>(
            std::make_shared<platform::LocalCategoryNotificationScheduler>(dir.Path()));
    OpenMediationSO ads;
    VLPlayerData player;
    engine::Button* watch = nullptr;
    engine::Text* timerText = nullptr;
    engine::Text* sentence = nullptr;
    engine::Node* coin = nullptr;
    std::vector<engine::Node*> groups;
    std::vector<RewardButton*> tiles;
};

TEST_F(DailyRewardManagerTest, TheFirstStartUnlocksAPeriodAndARestartRestoresTheBoardWithoutPaying) {
    random->ints = {80};  // 3 groups
    int unlocked = 0;
    auto counted = DailyRewardManager::OnRewardAvailable.Subscribe([&unlocked] { ++unlocked; });
    DailyRewardManager& board = Make();
    EXPECT_EQ(board.RewardGroupUnlockedCount(), 3);
    EXPECT_EQ(GroupsShown(), 3);
    // Adjacent literals join into one string of eight: six tiles in the three unlocked groups,
    // then the two of the locked group.
    EXPECT_EQ(Tiles(), "s-----" "--");
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(board.timeManager->Status(), TimeController::TimeStatus::InProgress);
    ASSERT_EQ(reminders->Pending().size(), 1u);
    EXPECT_EQ(reminders->Pending()[0].content.title, "Daily Reward Available");
    EXPECT_TRUE(watch->Interactable());

    Watch(Outcome::Watched);
    Watch(Outcome::Watched);
    Watch(Outcome::Watched);
    // Three videos open tiles 0 to 2, and the selection moves on to tile 3, the second tile of
    // group 1.
    EXPECT_EQ(Tiles(), "ooos" "----");
    const std::int32_t money = player.PremiumCurrency();
    EXPECT_EQ(money, 10 + 11 + 20);

    // The old board goes before a new one is made, so the two never drive the same tiles; what it
    // stored stays in the settings.
    board.GetNode().SetActive(false);
    engine->Destroy(*TestScene().Find("DailyReward"));
    Frames(1);
    // A fresh unlock with this draw would give 4 groups, so the count of 3 below shows that the
    // board was restored and not drawn again.
    random->ints = {100};
    DailyRewardManager& again = Make();
    EXPECT_EQ(Tiles(), "ooos" "----");
    EXPECT_EQ(again.RewardGroupUnlockedCount(), 3);
    EXPECT_EQ(player.PremiumCurrency(), money);
    // Restoring does not announce a reward again: the event count stays at the 1 from the first
    // start.
    EXPECT_EQ(unlocked, 1);
}

TEST_F(DailyRewardManagerTest, EachVideoPaysItsTileOnceAndTheLastTileCompletesTheBoard) {
    random->ints = {80};
    DailyRewardManager& board = Make();
    int completed = 0;
    auto done = board.OnDailyRewardCompleted.Subscribe([&completed] { ++completed; });
    // Five of the six unlocked tiles: both of groups 0 and 1, then the first of group 2, which
    // makes 900 coins.
    for (int i = 0; i < 5; ++i) Watch(Outcome::Watched);
    EXPECT_EQ(Tiles(), "ooooos" "--");
    EXPECT_EQ(player.NormalCurrency(), 100 + 100 + 200 + 200 + 300);
    EXPECT_EQ(completed, 0);
    Watch(Outcome::Watched);
    EXPECT_EQ(Tiles(), "oooooo" "--");
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(watch->Interactable());
    const std::int32_t money = player.PremiumCurrency();
    // Pressing the disabled button must neither pay nor reach into the locked group.
    watch->Press();
    Frames(3);
    EXPECT_EQ(player.PremiumCurrency(), money);
    // One past the last unlocked group: groups 0 to 2 are done, so the index stands at 3.
    EXPECT_EQ(board.UnlockedTillGroupIndex(), 3);
}

TEST_F(DailyRewardManagerTest, ASkippedOrFailedShowPaysNothingFreesTheButtonAndTheNextVideoPaysOneTile) {
    random->ints = {0};
    Make();
    for (Outcome outcome : {Outcome::Skipped, Outcome::Failed}) {
        Watch(outcome);
        EXPECT_EQ(Tiles(), "s-" "----" "--") << static_cast<int>(outcome);
        EXPECT_EQ(player.PremiumCurrency(), 0);
        EXPECT_TRUE(watch->Interactable()) << static_cast<int>(outcome);
    }
    // The same tile is still waiting after two shows without pay, and it pays its 10 once, not
    // once for each attempt.
    Watch(Outcome::Watched);
    EXPECT_EQ(Tiles(), "os" "----" "--");
    EXPECT_EQ(player.PremiumCurrency(), 10);
}

TEST_F(DailyRewardManagerTest, TheTileIsCreditedAndStoredOpenBeforeThePopupCountsItUp) {
    random->ints = {0};
    Make();
    Watch(Outcome::Watched);
    // The count-up still runs: a game ended now has the money and the open tile already.
    EXPECT_EQ(player.PremiumCurrency(), 10);
    EXPECT_EQ(player.NormalCurrency(), 100);
    // One tile is open, so the stored index is already 1 while the popup is still counting; a
    // restart from here would not offer that tile again.
    EXPECT_EQ(platform::Settings::Current().GetInt(DailyRewardManager::OpenedTillIndexKey), 1);
    EXPECT_NE(sentence->GetNode().ActiveSelf(), true);
    // Enough frames for the count-up to finish. The balance is checked again afterwards because
    // the popup must show the amount without crediting it a second time.
    Frames(600);
    EXPECT_EQ(sentence->GetText(), "You have received 10 Premium and 100 Gold");
    EXPECT_EQ(player.PremiumCurrency(), 10);
}

TEST_F(DailyRewardManagerTest, AMoneyOnlyTileSaysItsNoGoldWithoutTheCoin) {
    random->ints = {0};
    DailyRewardManager& board = Make();
    // Changed after the board has started: the amounts are read when the tile pays, so the first
    // video sees these.
    board.rewardGroups[0].rewardItems[0].amounts = {7, 7, 0, 0};
    Watch(Outcome::Watched);
    Frames(600);
    EXPECT_EQ(sentence->GetText(), "You have received 7 Premium and 0 Gold");
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(player.PremiumCurrency(), 7);
}

TEST_F(DailyRewardManagerTest, ATileThatDrawsNoMoneyPaysNothing) {
    random->ints = {0};
    DailyRewardManager& board = Make();
    // Zero money cancels the whole payout, so the 50 to 90 coins are not paid either, yet the tile
    // still counts as opened.
    board.rewardGroups[0].rewardItems[0].amounts = {0, 0, 50, 90};
    Watch(Outcome::Watched);
    EXPECT_EQ(Tiles(), "os" "----" "--");
    EXPECT_EQ(player.PremiumCurrency(), 0);
    EXPECT_EQ(player.NormalCurrency(), 0);
}

TEST_F(DailyRewardManagerTest, APeriodEndUnlocksFreshGroupsUnlessTheTimerIsDisabled) {
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        // The first round's progress would otherwise be restored in the second; the tile buttons
        // are shared too, so their selection is cleared by hand.
        platform::Settings::Current().DeleteAll();
        for (RewardButton* tile : tiles) tile->SetSelected(false);
        random->ints = {0};
        DailyRewardManager& board = Make(disabled);
        Watch(Outcome::Watched);
        Frames(600);  // the popup's count-up draws too
        // Scripted after the count-up has ended, so that the popup cannot use up the number meant
        // for the next period.
        random->ints = {100};  // 4 groups next period
        // One second more than a day: 24 × 3600 + 1 = 86,401.
        clock->AdvanceSeconds(86401);
        Frames(70);
        if (disabled) {
            EXPECT_EQ(Tiles(), "os" "----" "--");
            // With the timer disabled the period is not renewed: the opened tile stays open,
            // nothing new is selected and the timer is left empty.
            EXPECT_EQ(board.timeManager->Status(), TimeController::TimeStatus::Empty);
        } else {
            // The tile opened in the last period is closed and selected again, now with four
            // groups unlocked.
            EXPECT_EQ(Tiles(), "s-" "------");
            EXPECT_EQ(board.RewardGroupUnlockedCount(), 4);
            EXPECT_EQ(board.timeManager->Status(), TimeController::TimeStatus::InProgress);
        }
        board.GetNode().SetActive(false);
        engine->Destroy(board.GetNode());
        Frames(1);
    }
}

TEST_F(DailyRewardManagerTest, StoredIndexesThatNameNoTileUnlockTheBoardAfresh) {
    random->ints = {0};
    auto& settings = platform::Settings::Current();
    // This first board leaves a running period in the settings, so the next one has something to
    // restore when it meets the broken indexes.
    Make().GetNode().SetActive(false);  // the period runs
    settings.SetInt(DailyRewardManager::RewardGroupUnlockedCountKey, 3);
    settings.SetInt(DailyRewardManager::UnlockedTillGroupIndexKey, 1);
    // A group has two tiles, so group 1 has no tile 7, and index 9 below lies beyond all eight
    // tiles of the board.
    settings.SetInt(DailyRewardManager::UnlockedTillIndexKey, 7);
    settings.SetInt(DailyRewardManager::OpenedTillIndexKey, 9);
    // Capturing begins before Make, because the message is logged while the board starts.
    testsupport::LogCapture log;
    random->ints = {0};
    DailyRewardManager& board = Make();
    EXPECT_TRUE(log.Contains("names no tile"));
    EXPECT_EQ(board.OpenedTillIndex(), 0);
    EXPECT_EQ(Tiles(), "s-" "----" "--");
}

}  // namespace
}  // namespace vellora
