/*
 * Runs the bottom bar together with the menu views, the post queue, the dress-up ring and the
 * popups, to check what passes between them. Showing a view or pressing a tab fires animator
 * triggers, and the fixture logs each state entered so that tests can compare the exact sequence.
 * Popups are driven by invoking the buttons of the newest popup record. The last test covers the
 * in-game dots, which take their visibility from counts kept in the store.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/data/DataFolder.h"
#include "core/rings/StackableItemsData.h"
#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/views/Popup.h"
#include "posting/queue/PostQueueManager.h"
#include "shell/ShellServicesFixture.h"
#include "shell/bars/BottomPanelManager.h"
#include "shell/bars/VLBottomButtons.h"
#include "shell/bars/VLNotificationManager.h"

namespace vellora {
namespace {

using Type = BottomPanelManager::BottomButtonTypes;
using Status = StackableItemsData::EventStatus;

// The bottom bar over the main menu's views: its highlight animation (a state per trigger, each showing its
// tab's base), its badges over the queue, its dress-up button over a dress-up ring and the three popups.
class BottomBarFlowsTest : public testing::ShellServicesTest {
protected:
    // Wires everything while the bar is inactive, activates it, runs two frames and then empties
    // the log, so highlights entered during start-up are not counted against a test.
    BottomBarFlowsTest() {
        MainMenuPanels();
        engine::Node& queueNode = scene.CreateRoot("Queue");
        queue = &queueNode.AddComponent<PostQueueManager>();
        queue->waitTimes = PostWaitTimes::Load(DataFolder::Find() / PostWaitTimes::DataFile);
        for (const char* name : {"SarcasmModePopUp", "StoryPopUp", "InfoPopUp"}) {
            engine::Node& node = scene.CreateRoot(name);
            // Three label slots and three button slots cover the popup with the most buttons used
            // here, which is pressed at indexes 0, 1 and 2.
            platform::Popup& popup = views->RegisterTemplate(name, node);
            for (int i = 0; i < 3; ++i) {
                popup.AddLabelSlot(node.AddChild("Label" + std::to_string(i)).AddComponent<engine::Text>());
                popup.AddButtonSlot(node.AddChild("Button" + std::to_string(i)).AddComponent<engine::Button>());
            }
        }
        engine::Node& bar = scene.CreateRoot("Bar");
        bar.SetActive(false);
        manager = &bar.AddComponent<BottomPanelManager>();
        manager->queue = queue;
        // Index 4 is the uploads badge, the one badge these tests read.
        manager->notificationBadges[4] = &bar.AddChild("UploadsBadge").AddComponent<engine::CanvasGroup>();
        animator = &bar.AddComponent<engine::Animator>();
        manager->animator = animator;
        manager->ProfileCylinder = &bar.AddChild("ProfileCylinder");
        manager->AchivementCylinder = &bar.AddChild("AchivementCylinder");
        for (const char* name : {"Idle", "Profile", "Achivement", "Shop", "Feed"}) {
            engine::AnimatorState state;
            const std::string entered = name;
            // Entering a state logs its name and switches the cylinders to match, so at most one
            // of the two is active. The name is copied into the lambda because the handler runs
            // long after the loop has ended.
            state.onEnter = [this, entered](engine::Node&) {
                entries.push_back(entered);
                manager->ProfileCylinder->SetActive(entered == "Profile");
                manager->AchivementCylinder->SetActive(entered == "Achivement");
            };
            animator->AddState(name, std::move(state));
        }
        // Trigger and target state share a name, so a logged state also tells which trigger was
        // fired.
        for (const char* name : {"Idle", "Profile", "Achivement", "Shop", "Feed"}) animator->AddTriggerTransition(name, name);
        dressup = &bar.AddComponent<VLBottomButtons>();
        ring->uniquePrefNamingString = "Game";
        // Two slots are enough for a test to fill the whole ring.
        ring->maxCapacity = 2;
        dressup->gameRewardData = ring;
        bar.SetActive(true);
        Frames(2);
        entries.clear();
    }

    void Show(const std::string& view) {
        views->Show("MainMenu", view, true);
        Frames(1);
    }
    // Gives the newest popup record, or null if none was opened. Hidden popups keep their record,
    // so the list also serves as a history.
    platform::PopupRecord* Last() const { return views->Popups().empty() ? nullptr : views->Popups().back().get(); }
    void Press(std::size_t button) {
        // A failed ASSERT leaves this helper, not the calling test, which carries on after
        // recording the failure.
        ASSERT_TRUE(Last() && Last()->instance);
        Last()->instance->Button(button)->onClick.Invoke();
        Frames(1);
    }

    engine::Scene& scene = TestScene();
    PostQueueManager* queue = nullptr;
    BottomPanelManager* manager = nullptr;
    engine::Animator* animator = nullptr;
    VLBottomButtons* dressup = nullptr;
    std::shared_ptr<StackableItemsData> ring = std::make_shared<StackableItemsData>();
    std::vector<std::string> entries;
};

TEST_F(BottomBarFlowsTest, EachMainViewShownSetsItsHighlightOnce) {
    // The rows depend on their order, as each starts from the highlight the previous ones left.
    // LeaderboardPanel, for example, enters nothing because GameStatsPanel has just turned the
    // achievement highlight on.
    const struct {
        const char* view;
        std::vector<std::string> entered;
    } cases[] = {
        {"ShopPanel", {"Shop"}},
        {"ShopPanel", {}},  // the same view again
        {"BottomPanel", {}},
        {"GameStatsPanel", {"Achivement"}},
        {"LeaderboardPanel", {}},  // the achievement highlight shows already
        {"FeedPanel", {"Feed"}},
        {"StatsPanel", {"Profile"}},
        {"SettingsPanel", {"Idle"}},
        {"HomeScreenPanel", {"Profile"}},
    };
    for (const auto& c : cases) {
        entries.clear();
        Show(c.view);
        EXPECT_EQ(entries, c.entered) << c.view;
    }
    EXPECT_EQ(manager->LastVisibleView(), "HomeScreenPanel");
    manager->StatsButtonClicked();
    Frames(1);
    EXPECT_EQ(manager->LastVisibleView(), "GameStatsPanel") << "a tab press names its view";
    // The press may have entered a highlight of its own, so the log is emptied to judge the view
    // change alone.
    entries.clear();
    Show("GameStatsPanel");
    EXPECT_TRUE(entries.empty()) << "the view its tab opens sets nothing more";
}

TEST_F(BottomBarFlowsTest, TheUploadsBadgeClearsWhenTheReadySlotIsFreed) {
    // An uploaded post with no time left is ready at once, so one frame is enough to light the
    // badge.
    queue->Slot(0).QueuePost(UserPostType::meme, UserPost{}, RewardType::NoReward,
                             QueuedPost::QueuedPostStatus::UPLOADED, 0);
    Frames(1);
    EXPECT_EQ(manager->notificationBadges[4]->Alpha(), 1.0f);
    queue->Slot(0).ResetItem();
    Frames(1);
    EXPECT_EQ(manager->notificationBadges[4]->Alpha(), 0.0f);
}

TEST_F(BottomBarFlowsTest, TheFirstDressupPressAsksAboutSarcasmThenShowsTheStory) {
    // Zero marks the question as not yet asked, which sends the first press to it rather than to
    // the story.
    VLPlayerData::isSarcasmMessageShown(0);
    dressup->StartDressup();
    ASSERT_TRUE(Last());
    EXPECT_EQ(Last()->templateName, "SarcasmModePopUp");
    // Button 1 turns sarcasm on and button 0 turns it off, both leaving the popup open; button 2
    // confirms and moves on to the story.
    Press(1);
    EXPECT_EQ(VLPlayerData::isSarcasmModeEnabled(), 1);
    EXPECT_FALSE(Last()->hidden) << "choosing keeps it open";
    Press(0);
    EXPECT_EQ(VLPlayerData::isSarcasmModeEnabled(), 0);
    int started = 0;
    auto listening = VLBottomButtons::OnStoryButtonPressed.Subscribe([&started] { ++started; });
    Press(2);
    EXPECT_EQ(VLPlayerData::isSarcasmMessageShown(), 1);
    // Two records remain: the sarcasm popup, now hidden, and the story popup on top.
    ASSERT_EQ(views->Popups().size(), 2u);
    EXPECT_TRUE(views->Popups()[0]->hidden);
    EXPECT_EQ(Last()->templateName, "StoryPopUp");
    Press(0);
    // The event fires when the story's button is pressed, not when its popup opens.
    EXPECT_EQ(started, 1);
}

TEST_F(BottomBarFlowsTest, WithEveryDressupSlotBusyTheInfoPopupShowsInstead) {
    // With the question marked as asked, the press goes straight to the check for a free slot.
    VLPlayerData::isSarcasmMessageShown(1);
    ring->SetValues(0, {0, -1, 0, "", Status::InProgress});
    // A completed slot counts as busy just like one in progress, so both slots of the ring are
    // taken.
    ring->SetValues(1, {0, -1, 0, "", Status::Completed});
    dressup->StartDressup();
    ASSERT_TRUE(Last());
    EXPECT_EQ(Last()->templateName, "InfoPopUp");
    EXPECT_EQ(Last()->labels, (std::vector<std::string>{VLBottomButtons::GalleryFullText}));
}

TEST_F(BottomBarFlowsTest, InGameBadgesShowWhileTheirStoredCountIsNotZero) {
    engine::Node& home = scene.CreateRoot("HomeDot");
    engine::Node& hair = scene.CreateRoot("HairDot");
    auto& dots = scene.CreateRoot("Dots").AddComponent<VLNotificationManager>();
    // The type is left at its default, which the later steps show to be Home.
    VLNotificationClass homeDot;
    homeDot.NotificationPanel = &home;
    VLNotificationClass hairDot;
    hairDot.NotificationPanel = &hair;
    hairDot.NotificationType = VLNotificationClass::TypeEnum::Hair;
    dots.notificationObjects = {homeDot, hairDot};
    store->SetInt("InGameNotificationAmountHome", -2);  // any count but 0 shows
    Frames(1);
    EXPECT_TRUE(home.ActiveSelf());
    EXPECT_FALSE(hair.ActiveSelf());
    // Index 5 maps to the Hair type, so its stored count goes from 0 to 1 and its dot lights
    // without waiting for a frame.
    dots.AddNotification(5 + 0);  // the wardrobe's first drawer
    EXPECT_EQ(store->GetInt("InGameNotificationAmountHair", 0), 1);
    EXPECT_TRUE(hair.ActiveSelf());
    // Clearing one type leaves the other dot lit.
    dots.ClearNotification(VLNotificationClass::TypeEnum::Home);
    EXPECT_FALSE(home.ActiveSelf());
    EXPECT_TRUE(hair.ActiveSelf());
}

}  // namespace
}  // namespace vellora
