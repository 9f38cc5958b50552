/*
 * Loads the whole main menu with the developer tools switched on or off by configuration and
 * drives the developer panel through its nodes. The fixture starts the scene, and each test then
 * opens the settings and taps the developer button before it reaches for a tool, since the panel
 * shows only after both steps. Results are read where a tool leaves them: in the player data, the
 * log, a status text, the device folder or the visible views. A derived fixture repeats the start
 * with configurations that must leave the tools out of the tree.
 */
#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameTest.h"
#include "LogCapture.h"
#include "core/devtools/GameTesting.h"
#include "core/devtools/TempTestingScript.h"
#include "core/devtools/TestingIDManager.h"
#include "core/save/VLPlayerData.h"
#include "core/services/Global.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "platform/settings/Settings.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {
namespace {

// The prefixes end in a slash so that a node name can be joined straight on. Each is built from
// the ones above it, so their order matters: strings at namespace scope are initialised from top
// to bottom.
const std::string Settings = "MainMenu/SettingsPanel/";
const std::string DeveloperButton = Settings + "Content/DeveloperButton";
const std::string Sections = Settings + "DeveloperPanel/Content/Sections/Content/";
const std::string Player = Sections + "Player/Section/";

// The main menu, as `--scene MainMenu` starts it, in a run whose configuration holds `configuration`.
class DeveloperPanelTest : public testsupport::GameTest {
protected:
    // The default configuration is an object with one boolean entry, which is what turns the tools
    // on. A derived fixture can hand in another one, but it has to do so here, because the scene
    // is loaded before the constructor returns.
    explicit DeveloperPanelTest(nlohmann::json configuration = {{"dev.tools", true}})
        : GameTest(std::move(configuration)) {
        // Written before the scene is loaded, so that whatever reads it during start-up already
        // finds the value 1.
        platform::Settings::Current().SetInt("isTutorialPaused", 1);
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(2);
    }

    void OpenSettings() { Tap("MainMenu/BottomPanel/SettingsButton"); }
    // Turns the exception that At throws for a path it can't find into a plain false, so a test
    // can expect a node to be absent. Only std::runtime_error counts as absence; another exception
    // still fails the test.
    bool HasNode(const std::string& path) {
        try {
            At(path);
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }
    // Enters a value in one row of the player section as a user would: type, then press the row's
    // button. The text needn't be a number, which the refusal of "lots" relies on. The tap settles
    // for 2/60 of a second, two frames at sixty a second.
    void Set(const std::string& row, const std::string& number) {
        auto* field = At(Player + row + "/Field").GetComponent<engine::InputField>();
        // Emptied first, so that text left from an earlier entry can't mix with the new one: after
        // "5", the next entry has to read "16".
        field->SetText("");
        field->Type(number);
        Tap(Player + row + "/SetButton", 2.0 / 60.0);
    }
    VLPlayerData& PlayerData() { return GameDataAssets::PlayerData(); }
};

TEST_F(DeveloperPanelTest, SettingsLeadToTheDeveloperPanelWhoseToolsChangeThePlayer) {
    EXPECT_TRUE(Global::Debug());
    OpenSettings();
    Tap(DeveloperButton);
    ASSERT_TRUE(Visible("DeveloperPanel"));

    // Starts before the first entry, so the messages of both refused entries below land in the
    // same capture.
    testsupport::LogCapture log;
    Set("Level", "5");
    EXPECT_EQ(PlayerData().PlayerLastLevel(), 5);
    // Setting the level also moves the follower count: level 5 brings 30001 followers, though only
    // the level was entered.
    EXPECT_EQ(PlayerData().follower(), 30001u);
    Set("Level", "16");
    EXPECT_TRUE(log.Contains("Vellora Doesn't support level over: 15"));
    Set("Coins", "lots");
    EXPECT_TRUE(log.Contains("Coins: \"lots\" is not a whole number"));
    Set("Coins", "750");
    EXPECT_EQ(PlayerData().NormalCurrency(), 750);
    // The level is still 5, so the refused 16 was dropped and not cut down to the limit of 15, and
    // setting the coins left it alone.
    EXPECT_EQ(PlayerData().PlayerLastLevel(), 5);

    Tap(Sections + "IDManager/Section/RunButton", 2.0 / 60.0);
    EXPECT_EQ(TextAt(Sections + "IDManager/Section/Status"), "Last id: 999, none listed");

    Tap(Settings + "DeveloperPanel/Header/BackButton");
    EXPECT_FALSE(Visible("DeveloperPanel"));
    EXPECT_TRUE(Visible("SettingsPanel"));
}

// The sections run past the screen: the column keeps to the page, and its content scrolls in it.
TEST_F(DeveloperPanelTest, TheSectionsScrollWithinThePage) {
    OpenSettings();
    Tap(DeveloperButton);
    // Both rectangles are taken before scrolling. The box stays put while its content moves, so it
    // can still serve as the measure for the last section further down.
    const engine::Rect box = At(Settings + "DeveloperPanel/Content/Sections").WorldRect();
    const engine::Rect content = At(Sections).WorldRect();
    EXPECT_GT(box.height, 300.0f);
    EXPECT_GE(box.y, 0.0f);
    EXPECT_GT(content.height, box.height);
    auto* scroll = At(Settings + "DeveloperPanel/Content/Sections").GetComponent<engine::ScrollRect>();
    scroll->SetVerticalNormalizedPosition(0.0f);  // to the bottom
    // Gives the layout time to move the content, so that the rectangle read next is the scrolled
    // one.
    Frames(2);
    // The last section's foot comes into the page.
    const engine::Rect last = At(Sections).Children().back()->WorldRect();
    EXPECT_GE(last.y, box.y);
    EXPECT_LE(last.y, box.y + box.height);
}

// Lower in the column, past the screen: pressed as a tap would once scrolled to.
TEST_F(DeveloperPanelTest, ThePictureResizerSavesGamePicturesInTheDeviceFolder) {
    OpenSettings();
    Tap(DeveloperButton);
    At(Sections + "TextureResizer/Section/ResizeButton").GetComponent<engine::Button>()->Press();
    EXPECT_EQ(TextAt(Sections + "TextureResizer/Section/Status"), "Saved 3 of 3 pictures in SavedImaged");
    const std::filesystem::path saved = scope.Folders().device / "SavedImaged";
    // The file name goes into the failure message, so a missing picture can be told from the other
    // two.
    for (const char* file : {"1.png", "2.png", "3.png"}) EXPECT_TRUE(std::filesystem::exists(saved / file)) << file;
}

TEST_F(DeveloperPanelTest, TheTimedRewardTrialRunsOverAMinutesWaitWhileThePanelShows) {
    OpenSettings();
    Tap(DeveloperButton);
    // Read once and reused, so the expected times below don't shift with the clock while the
    // frames run. The cast matches the unsigned tick values that the trial stores.
    const auto now = static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks());
    constexpr std::uint64_t Second = engine::Clock::TicksPerSecond;
    // 210 seconds are three waits of 60 and a rest of 30. Each wait that has passed moves the
    // stored time on by 60 seconds, so it ends at now - 30 seconds and the ready line is logged
    // three times.
    TempTestingScript::timerRewardLastOpen(now - 210 * Second);
    testsupport::LogCapture log;
    At(Sections + "TimedRewardTrial/Section/StartButton").GetComponent<engine::Button>()->Press();
    Frames(2);
    EXPECT_EQ(TempTestingScript::timerRewardLastOpen(), now - 30 * Second);
    int ready = 0;
    // Compares the whole line, so other messages that merely mention the timer aren't counted.
    for (const auto& line : log.Lines()) ready += line.text == "Timer Reward 01 ReadySprite!" ? 1 : 0;
    EXPECT_EQ(ready, 3);
}

// Leaving the settings for another tab takes the developer panel with them: the settings open on their own page.
TEST_F(DeveloperPanelTest, ThePanelGoesWithTheSettings) {
    OpenSettings();
    Tap(DeveloperButton);
    Tap("MainMenu/BottomPanel/HomeButton");
    EXPECT_FALSE(Visible("DeveloperPanel"));
    // Opening the settings again is the real check: a panel hidden only along with its parent
    // would come back here.
    OpenSettings();
    EXPECT_TRUE(Visible("SettingsPanel"));
    EXPECT_FALSE(Visible("DeveloperPanel"));
}

// Runs the same start once for each configuration in the list below. GetParam is static in
// GoogleTest, so it can be called while the base class is still being constructed.
class DeveloperPanelOffTest : public DeveloperPanelTest, public ::testing::WithParamInterface<nlohmann::json> {
protected:
    DeveloperPanelOffTest() : DeveloperPanelTest(GetParam()) {}
};

TEST_P(DeveloperPanelOffTest, WithoutTheToolsNoneOfThemIsInTheTree) {
    // (The debug lines stay as the build sets them: on in a debug build.)
    EXPECT_TRUE(HasNode(Settings + "Content"));
    // The settings content was found just above, so these absences mean that the tools were left
    // out and not that the page was never built.
    EXPECT_FALSE(HasNode(DeveloperButton));
    EXPECT_FALSE(HasNode(Settings + "DeveloperPanel"));
    EXPECT_EQ(platform::Views::Current().Find("MainMenu", "DeveloperPanel"), nullptr);
    EXPECT_EQ(engine->FindObjectOfType<GameTesting>(true), nullptr);
    EXPECT_EQ(engine->FindObjectOfType<TestingIDManager>(true), nullptr);
}

// Three ways to have no tools: the key is absent, it is false, or it is the string "true". The
// last shows that only a JSON boolean turns them on, not text that reads like one.
INSTANTIATE_TEST_SUITE_P(Configurations, DeveloperPanelOffTest,
                         ::testing::Values(nlohmann::json::object(), nlohmann::json{{"dev.tools", false}},
                                           nlohmann::json{{"dev.tools", "true"}}));

// The popup kinds and the prototypes are reached from the panel only, and open over it.
TEST_F(DeveloperPanelTest, APopupKindAndAPrototypeOfThePanelOpenOverIt) {
    OpenSettings();
    Tap(DeveloperButton);
    // Pressed on the component and not by a tap, so the button needn't be scrolled into view
    // first.
    At(Sections + "PopupPanels/Section/PopupKinds/Info/LM").GetComponent<engine::Button>()->Press();
    Frames(2);
    EXPECT_TRUE(At("MainMenu/PopupPanels/PopupPanel").ActiveInHierarchy());
    EXPECT_EQ(TextAt("MainMenu/PopupPanels/PopupPanel/LMPopupPanel/Card/Title"), "Info");
    EXPECT_TRUE(Visible("DeveloperPanel"));

    // And the prototypes open on a page of their own over the screen.
    At(Sections + "Prototypes/Section/Eating").GetComponentInChildren<engine::Button>(true)->Press();
    Frames(2);
    EXPECT_TRUE(At("MainMenu/PrototypePage").ActiveInHierarchy());
    EXPECT_EQ(TextAt("MainMenu/PrototypePage/Page/Header/Title"), "Eating");
}

}  // namespace
}  // namespace vellora
