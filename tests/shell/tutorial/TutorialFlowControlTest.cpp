/*
 * Checks the paged introduction, which is shown only while the guided tutorials are paused.
 * ShowTutorial takes a callback that lets the game go on: it runs at once when the tutorials are
 * on, and otherwise waits for CompleteTutorial. The tests follow this through the goneOn counter,
 * the visibility kept by Views, the settings store and the active flags of three plain page nodes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "shell/tutorial/TutorialController.h"
#include "shell/tutorial/TutorialFlowControl.h"

namespace vellora {
namespace {

constexpr const char* Custom = "Custom";

// The paged introduction as the scene lays it out: the two views, hidden, and three pages.
class TutorialFlowControlTest : public testsupport::EngineTest {
protected:
    TutorialFlowControlTest() {
        engine::Node& layer = TestScene().CreateRoot("TutorialFlow");
        flow = &layer.AddComponent<TutorialFlowControl>();
        engine::Node& panel = layer.AddChild("TutorialPanel");
        engine::Node& pages = panel.AddChild("OnBoardingPanel1");
        // Three pages make 0 to 2 the valid indices, which the out-of-range steps in the tests
        // rely on.
        for (int i = 0; i < 3; ++i) flow->tutorialPages.emplace_back(&pages.AddChild("Page" + std::to_string(i)));
        pages.SetActive(false);
        panel.SetActive(false);
        views->Register(Custom, "TutorialPanel", panel);
        views->Register(Custom, "OnBoardingPanel1", pages);
        Frames(1);
    }

    // Gives the lowest index whose page is active, or -1 if none is. It reads the page's own flag,
    // so a page counts as shown even while the panel around it is hidden.
    int Shown() const {
        for (std::size_t i = 0; i < flow->tutorialPages.size(); ++i) {
            if (flow->tutorialPages[i]->ActiveSelf()) return static_cast<int>(i);
        }
        return -1;
    }

    std::shared_ptr<platform::SettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    std::shared_ptr<platform::Views> views = scope.Use<platform::Views>(std::make_shared<platform::Views>());
    TutorialFlowControl* flow = nullptr;
    int goneOn = 0;
};

TEST_F(TutorialFlowControlTest, WithGuidedTutorialsOnTheGameGoesOnAtOnce) {
    // Nothing is paused here, so the callback runs before ShowTutorial returns, no view is touched
    // and the flag is not written.
    flow->ShowTutorial([this] { ++goneOn; });
    EXPECT_EQ(goneOn, 1);
    EXPECT_TRUE(views->Calls().empty());
    EXPECT_FALSE(store->HasKey("miniTutorialsDialogComplete"));
}

TEST_F(TutorialFlowControlTest, PagesThenOneWayOn) {
    // Has to come before ShowTutorial, which otherwise calls back at once. The setter is static
    // and works without a controller in the scene.
    TutorialController::SetTutorialPaused(true);
    EXPECT_EQ(TutorialFlowControl::Instance(), flow);
    flow->ShowTutorial([this] { ++goneOn; });
    EXPECT_EQ(goneOn, 0);
    EXPECT_TRUE(views->IsVisible(Custom, "TutorialPanel"));
    EXPECT_TRUE(views->IsVisible(Custom, "OnBoardingPanel1"));
    // The flag is written when the pages open, not when they are completed.
    EXPECT_EQ(store->GetInt("miniTutorialsDialogComplete", 0), 1);
    EXPECT_EQ(Shown(), 0);

    // NextPage keeps its own count, which starts at 0. Opening page 2 leaves it there, so the next
    // three calls give 1, then 2, then an index past the end that is ignored. OpenSpecificPage(3)
    // is ignored in the same way.
    flow->OpenSpecificPage(2);
    EXPECT_EQ(Shown(), 2);
    flow->NextPage();
    EXPECT_EQ(Shown(), 1) << "NextPage counts on from the last NextPage, not from the page opened";
    flow->NextPage();
    flow->NextPage();
    EXPECT_EQ(Shown(), 2) << "past the last page nothing changes";
    flow->OpenSpecificPage(3);
    EXPECT_EQ(Shown(), 2);

    flow->CompleteTutorial();
    flow->CompleteTutorial();  // a double tap
    EXPECT_EQ(goneOn, 1);
    // Gives the panel time to hide. Only the outer panel is hidden; the inner view still counts as
    // visible.
    Seconds(0.5);
    EXPECT_FALSE(views->IsVisible(Custom, "TutorialPanel"));
    EXPECT_TRUE(views->IsVisible(Custom, "OnBoardingPanel1"));

    // Adds 10 rather than 1 to tell the callbacks apart: 1 + 10 = 11 shows that only the new one
    // ran, while the first one running again would make 12.
    flow->ShowTutorial([this] { goneOn += 10; });  // shown again on every call while tutorials are off
    EXPECT_TRUE(views->IsVisible(Custom, "TutorialPanel"));
    flow->CompleteTutorial();
    EXPECT_EQ(goneOn, 11);
}

}  // namespace
}  // namespace vellora
