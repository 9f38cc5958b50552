/*
 * Plays the tutorials over a scene whose only content is a full-screen button that counts its
 * taps. That count shows who received a tap: while a tutorial runs, the input blocker takes the
 * taps and the controller moves to its next task, and otherwise they reach the game. The overlay
 * is reached through TutorialController and the paged introduction through TutorialFlowControl,
 * both as instances that exist once the scene is built. Progress is read back from the settings
 * store, and the introduction's visibility from the views.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "scenes/common/Look.h"
#include "scenes/common/TutorialOverlayBuilder.h"
#include "scenes/common/TutorialPanelBuilder.h"
#include "shell/tutorial/TutorialController.h"
#include "shell/tutorial/TutorialFlowControl.h"
#include "shell/tutorial/TutorialReader.h"

namespace vellora {
namespace {

const std::filesystem::path DataFolder = std::filesystem::path(VELLORA_SOURCE_DIR) / "data";

// A scene of one full-screen game button under the tutorial overlay and the paged introduction, in the game's
// look.
class TutorialOverlayBuilderTest : public testsupport::EngineTest {
protected:
    // Loading the scene here relies on the members below: they are set up before the constructor's
    // body runs, so the look, the settings store and the views are in place when the two builders
    // run.
    TutorialOverlayBuilderTest() {
        engine->Scenes().Register("Tutorial", [this](engine::Scene& scene) {
            engine::Node& game = scene.CreateRoot("Game");
            game.Rect().Stretch();
            game.AddComponent<engine::Canvas>();
            game.AddComponent<engine::Image>();
            game.AddComponent<engine::Button>().onClick.AddListener([this] { ++gameTaps; });
            TutorialOverlayBuilder::Build(scene);
            TutorialPanelBuilder::Build(scene);
        });
        engine->Scenes().LoadScene("Tutorial");
        Frames(1);
    }

    // The tap is aimed at the node's place on the screen and goes to whatever lies on top there.
    // Tap("Game") therefore also serves to press the blocker.
    void Tap(const std::string& path) {
        engine::Input::TapNode(At(path));
        Frames(3);
    }
    TutorialController& Controller() { return *TutorialController::Instance(); }

    Look look{DataFolder};
    // Kept by the test as well as handed to the settings, so that stored progress can be read
    // directly.
    std::shared_ptr<platform::SettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    std::shared_ptr<platform::Views> views = scope.Use<platform::Views>(std::make_shared<platform::Views>());
    int gameTaps = 0;
};

TEST_F(TutorialOverlayBuilderTest, TheGenderTutorialPlaysOverTheGameAndTheBlockerTakesItsTaps) {
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    // The blocker has to cover the whole screen, or a tap near an edge would slip past it to the
    // game.
    EXPECT_EQ(At("Tutorial/TutorialInput/inputBlocker").WorldRect(), screen);
    EXPECT_EQ(At("Tutorial/TutorialInput/tutorialInputReciever").WorldRect(), screen);
    EXPECT_EQ(Controller().inputBlocker.Get(), &At("Tutorial/TutorialInput/inputBlocker"));
    for (const char* part : {"BGOverlay", "hotspot", "content/charactersController/woman/Bubble/bubbleText",
                             "content/charactersController/men/Picture", "content/indicatorsController/FingerUpLeft",
                             "skipButton"}) {
        EXPECT_NE(engine->Scenes().Find(std::string("Tutorial/TutorialUi/") + part), nullptr) << part;
    }
    // Sets the base count to 1: before a tutorial begins, the full-screen blocker lets taps
    // through.
    engine::Input::TapNode(At("Game"));
    Frames(2);
    ASSERT_EQ(gameTaps, 1) << "without a tutorial the game takes its taps";

    const auto gender = TutorialReader::Load(DataFolder / "tutorials/GenderTutorial.json");
    Controller().BeginTutorial(gender);
    Seconds(0.6);
    const engine::Node& woman = At("Tutorial/TutorialUi/content/charactersController/woman");
    EXPECT_TRUE(woman.ActiveInHierarchy());
    const std::string bubble = "Tutorial/TutorialUi/content/charactersController/woman/Bubble/bubbleText";
    // The expected text comes from the loaded tutorial itself, so rewording the data file does not
    // break the test.
    EXPECT_EQ(At(bubble).GetComponent<engine::Text>()->GetText(), gender->GetTask(0).text);
    EXPECT_FALSE(engine::Input::TakesTap(At("Game")));
    EXPECT_TRUE(engine::Input::TakesTap(At("Tutorial/TutorialInput/inputBlocker"))) << "a tap can be aimed at it";
    // The first tap goes from task 0 to task 1. The second ends the tutorial, which disables the
    // overlay's canvas and stores index 2, while the game's count stays at 1 throughout.
    Tap("Game");
    EXPECT_EQ(Controller().CurrentTaskIndex(), 1);
    Tap("Game");
    EXPECT_EQ(gameTaps, 1) << "the blocker took both taps";
    EXPECT_FALSE(At("Tutorial/TutorialUi").GetComponent<engine::Canvas>()->Enabled());
    // The default of 0 differs from the expected 2, so a value that was never stored fails here.
    EXPECT_EQ(store->GetInt("GenderTutorialCurrentTaskIndex", 0), 2);
    // With the tutorial over, the same tap reaches the game again and the count goes from 1 to 2.
    Tap("Game");
    EXPECT_EQ(gameTaps, 2);
}

TEST_F(TutorialOverlayBuilderTest, TheSkipButtonTurnsTutorialsOff) {
    Controller().BeginTutorial(TutorialReader::Load(DataFolder / "tutorials/GenderTutorial.json"));
    Seconds(0.6);
    // The skip button must lie above the blocker, which otherwise takes the taps over the whole
    // screen.
    ASSERT_TRUE(engine::Input::TakesTap(At("Tutorial/TutorialUi/skipButton")));
    Tap("Tutorial/TutorialUi/skipButton");
    EXPECT_TRUE(TutorialController::IsTutorialPaused());
    EXPECT_TRUE(engine::Input::TakesTap(At("Game")));
}

TEST_F(TutorialOverlayBuilderTest, TheIntroductionTurnsItsPagesAndGoesOn) {
    // Pausing the tutorials first shows that the introduction does not depend on them: it opens
    // all the same.
    TutorialController::SetTutorialPaused(true);
    int goneOn = 0;
    TutorialFlowControl::Instance()->ShowTutorial([&goneOn] { ++goneOn; });
    Seconds(0.5);
    const std::string card = "TutorialFlow/TutorialPanel/OnBoardingPanel1/";
    EXPECT_TRUE(At(card + "Page0").ActiveInHierarchy());
    // Each tap runs three frames, enough for the next page to be active before its button is
    // pressed.
    Tap(card + "Page0/NextButton");
    Tap(card + "Page1/NextButton");
    EXPECT_TRUE(At(card + "Page2").ActiveInHierarchy());
    EXPECT_FALSE(At(card + "Page1").ActiveSelf());
    Tap(card + "Page2/StartButton");
    // The callback runs on the press itself, within the tap's frames; the view is given another
    // half second before it has to be hidden.
    EXPECT_EQ(goneOn, 1);
    Seconds(0.5);
    EXPECT_FALSE(views->IsVisible("Custom", "TutorialPanel"));
}

}  // namespace
}  // namespace vellora
