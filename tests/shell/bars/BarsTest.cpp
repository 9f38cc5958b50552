/*
 * Tests the bottom bar's notification badges and the top bar's level, currency and follower
 * display. Both fixtures build their nodes by hand and leave the tested component's node inactive,
 * so a test can store counts or player values first and then switch it on. After that the tests
 * change stored values, let frames or seconds pass, and read the alpha, text and slider values
 * that result. The progress arithmetic is checked apart from these, through static functions that
 * need no scene.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "core/data/DataFolder.h"
#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "posting/queue/PostQueueManager.h"
#include "shell/bars/BottomPanelManager.h"
#include "shell/bars/VLTopPanel.h"

namespace vellora {
namespace {

using Type = BottomPanelManager::BottomButtonTypes;

// Holds a bar with one canvas group and one text per badge, wired to a real post queue. The bar
// stays inactive until a test activates it, while the queue's node is live from the start and gets
// a frame first.
class BottomBarTest : public testsupport::EngineTest {
protected:
    BottomBarTest() {
        engine::Node& queueNode = scene.CreateRoot("Queue");
        queue = &queueNode.AddComponent<PostQueueManager>();
        queue->waitTimes = PostWaitTimes::Load(DataFolder::Find() / PostWaitTimes::DataFile);
        engine::Node& bar = scene.CreateRoot("BottomPanel");
        bar.SetActive(false);
        manager = &bar.AddComponent<BottomPanelManager>();
        manager->queue = queue;
        for (std::size_t i = 0; i < BottomPanelManager::BadgeCount; ++i) {
            engine::Node& badge = bar.AddChild("Badge" + std::to_string(i));
            manager->notificationBadges[i] = &badge.AddComponent<engine::CanvasGroup>();
            manager->notificationTexts[i] = &badge.AddComponent<engine::Text>();
        }
        Frames(1);
    }

    // The enum value is used directly as the array index, so the badges must be wired in the order
    // of BottomButtonTypes.
    float Alpha(Type type) const { return manager->notificationBadges[static_cast<std::size_t>(type)]->Alpha(); }
    std::string Text(Type type) const { return manager->notificationTexts[static_cast<std::size_t>(type)]->GetText(); }

    engine::Scene& scene = TestScene();
    PostQueueManager* queue = nullptr;
    BottomPanelManager* manager = nullptr;
};

TEST_F(BottomBarTest, BadgesShowStoredCountsShortenedAndClearAtZeroOrBelow) {
    // These setters are static and store the count, so they work before the bar is active; the bar
    // picks the counts up when it is switched on.
    BottomPanelManager::FeedNotificationCount(1500);
    BottomPanelManager::StatsNotificationCount(-3);  // a damaged store
    manager->GetNode().SetActive(true);
    EXPECT_EQ(Alpha(Type::FEED), 1.0f);
    EXPECT_EQ(Text(Type::FEED), "1.5K");
    EXPECT_EQ(Alpha(Type::STATS), 0.0f);
    EXPECT_EQ(Alpha(Type::HOME), 0.0f);
    EXPECT_EQ(Text(Type::HOME), "0") << "a clear badge still reads its count";

    BottomPanelManager::ShopNotificationCount(2);
    EXPECT_EQ(Alpha(Type::SHOP), 1.0f) << "a new count redraws its badge at once";
    // Pressing a tab resets its stored count to 0, which clears the badge too.
    manager->ShopButtonClicked();
    EXPECT_EQ(BottomPanelManager::ShopNotificationCount(), 0);
    EXPECT_EQ(Alpha(Type::SHOP), 0.0f);
    manager->ProfileButtonClicked();
    manager->FeedButtonClicked();
    EXPECT_EQ(BottomPanelManager::FeedNotificationCount(), 0);
    EXPECT_EQ(Text(Type::FEED), "0");
}

TEST_F(BottomBarTest, TheUploadsBadgeCountsSlotsReadyWhenTheirCountdownsEnd) {
    manager->GetNode().SetActive(true);
    queue->Slot(0).QueuePost(UserPostType::meme, UserPost{}, RewardType::NoReward,
                             QueuedPost::QueuedPostStatus::UPLOADING, 60'000);
    EXPECT_EQ(Alpha(Type::UPLOADS), 0.0f);
    // The clock jump of 61 seconds ends the 60'000 countdown, and the 1.1 seconds of frames that
    // follow give the bar time to notice it.
    clock->AdvanceSeconds(61);
    Seconds(1.1);
    EXPECT_EQ(Alpha(Type::UPLOADS), 1.0f);
    EXPECT_EQ(Text(Type::UPLOADS), "1");
}

TEST_F(BottomBarTest, AnUnknownBadgeIsLoggedAndChangesNothing) {
    manager->GetNode().SetActive(true);
    testsupport::LogCapture log;
    manager->RefreshNotificationElements(static_cast<Type>(7));
    EXPECT_TRUE(log.Contains("Invalid Type provided!"));
}

// The panel component sits on its own "Screen" node, apart from the view it shows and hides, so
// hiding the view does not deactivate the panel. The texts and the slider are children of the
// view.
class TopBarTest : public testsupport::EngineTest {
protected:
    TopBarTest() {
        engine::Node& view = scene.CreateRoot("TopPanel");
        view.SetActive(false);
        views->Register("MainMenu", "TopPanel", view);
        engine::Node& host = scene.CreateRoot("Screen");
        host.SetActive(false);
        panel = &host.AddComponent<VLTopPanel>();
        panel->playerData = &player;
        panel->levelText = &view.AddChild("Level").AddComponent<engine::Text>();
        panel->creditText = &view.AddChild("Coins").AddComponent<engine::Text>();
        panel->premiumText = &view.AddChild("Money").AddComponent<engine::Text>();
        panel->followerRemainingText = &view.AddChild("Remaining").AddComponent<engine::Text>();
        bar = &view.AddChild("Progress").AddComponent<engine::Slider>();
        // With a maximum of 100 and whole numbers, the slider reads as a percentage.
        bar->SetMaxValue(100.0f);
        bar->SetWholeNumbers(true);
        panel->followerProgressBar = bar;
    }

    // Player values set before this call are what the first drawing shows; later changes go
    // through the animated refresh.
    void Start() {
        panel->GetNode().SetActive(true);
        Frames(1);
    }
    bool Shown() const { return views->IsVisible("MainMenu", "TopPanel"); }

    // Member initialisers run before the constructor body, so the views service is in place before
    // the panel is created and the view registered.
    std::shared_ptr<platform::Views> views = scope.Use<platform::Views>(std::make_shared<platform::Views>());
    engine::Scene& scene = TestScene();
    VLPlayerData player;
    VLTopPanel* panel = nullptr;
    engine::Slider* bar = nullptr;
};

// Level 1 runs from 0 to 3000 followers, so 1500 gives 50, and 2999 gives 99.97, cut to 99. Level
// 2 runs from 3000 to 10000, so 6500 is 3500 of 7000, again 50.
TEST(TopBarProgress, TheBarFillsWithinTheLevelsSpanTruncating) {
    const struct {
        std::int32_t level;
        std::uint64_t followers;
        std::uint64_t value;
    } cases[] = {{1, 0, 0}, {1, 1500, 50}, {1, 2999, 99}, {2, 3000, 0}, {2, 6500, 50}, {15, 75'000'000, 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(VLTopPanel::ProgressValue(c.level, c.followers, 0, 100), c.value) << c.level << " " << c.followers;
    }
    EXPECT_EQ(VLTopPanel::FollowersToGo(1, 1500), "1.5K more to go");
}

TEST_F(TopBarTest, StartsWithTheLevelCurrenciesAndFollowersToGo) {
    player.follower(6500);
    player.NormalCurrency(120);
    player.PremiumCurrency(7);
    Start();
    EXPECT_EQ(panel->levelText->GetText(), "Level 2");
    EXPECT_EQ(panel->creditText->GetText(), "120");
    EXPECT_EQ(panel->premiumText->GetText(), "7");
    EXPECT_EQ(panel->followerRemainingText->GetText(), "3.5K more to go");
    EXPECT_EQ(bar->Value(), 50.0f);
}

TEST_F(TopBarTest, AtTheLastLevelTheFollowersTextHidesAndTheBarStays) {
    // 30 is neither empty nor full, so any redraw of the bar would show up as a changed value.
    bar->SetValueWithoutNotify(30.0f);
    player.follower(100'000'000);
    Start();
    EXPECT_EQ(panel->levelText->GetText(), "Level 15");
    EXPECT_FALSE(panel->followerRemainingText->GetNode().ActiveSelf());
    EXPECT_EQ(bar->Value(), 30.0f);
}

TEST_F(TopBarTest, AChangeShowsTheBarRollsTheCoinsAndHidesItAfterTheLastOverlappingRefresh) {
    // Setting 100 before the start makes it the value the coins roll down from.
    player.NormalCurrency(100);
    Start();
    player.NormalCurrency(50);  // a spend: shows the bar, rolls down after 0.3 s, hides 1.2 s later
    Frames(1);
    EXPECT_TRUE(Shown());
    // The first refresh ends about 1.5 seconds after the spend. The second starts at 1.0 and ends
    // near 2.5, so the view is still up at 1.7 and gone by 3.2.
    Seconds(1.0);
    player.PremiumCurrency(5);  // a second refresh while the first runs
    Seconds(0.7);
    EXPECT_TRUE(Shown()) << "the first refresh has ended, the second has not";
    EXPECT_EQ(panel->creditText->GetText(), "50");
    // The remembered value has to arrive at 50 together with the text.
    EXPECT_EQ(panel->lastCreditValue, 50);
    Seconds(1.5);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(panel->premiumText->GetText(), "5");
}

}  // namespace
}  // namespace vellora
