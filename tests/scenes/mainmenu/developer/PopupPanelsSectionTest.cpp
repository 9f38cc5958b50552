/*
 * Builds the popup section alone on an empty test screen and checks what its buttons open. The
 * section holds the buttons while the popup panel hangs beside it under the screen, so a press in
 * one branch of the tree is checked in the other. Each popup kind has an LM and a VL button, which
 * fill two different panels inside the same popup holder. The last test covers the radial tester,
 * which is built into the same section.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/GameTest.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/developer/PopupPanelsSectionBuilder.h"
#include "shell/popuppanels/PopupType.h"

namespace vellora {
namespace {

// The popup lives under the screen and not under the section, so it can cover everything else on
// that screen.
const std::string Panel = "Screen/PopupPanels/PopupPanel";
const std::string Kinds = "Screen/Section/PopupKinds/";

// The section on a screen of its own, as the developer panel holds it.
class PopupPanelsSectionTest : public testsupport::GameTest {
protected:
    // The section gets its column layout before it is filled, and the builder receives the screen
    // as well, because the popup holder goes there. Two frames then let the layout settle before a
    // test taps anything.
    PopupPanelsSectionTest() {
        engine::Node& screen = testsupport::LoadTestScene(*engine).CreateRoot("Screen");
        screen.Rect().Stretch();
        engine::Node& section = UiFactory::Fill(screen, "Section");
        UiFactory::Column(section, Theme::Current().spacing.small);
        PopupPanelsSectionBuilder::Build(section, screen);
        Frames(2);
    }
    // Calls the button directly, without going through the input system, so it works wherever the
    // button lies and whatever covers it. Tests that care about reachability use Tap instead.
    void Press(const std::string& path) { At(path).GetComponent<engine::Button>()->Press(); }
};

TEST_F(PopupPanelsSectionTest, AKindsButtonOpensItsPanelOnPopupPanelAndTheCloseButtonHidesIt) {
    EXPECT_FALSE(At(Panel).ActiveSelf());
    engine::Node& screen = At("Screen");
    // Added after the section was built, so the popup holder is no longer the last child. Opening
    // a popup must move it back to the end, since later siblings are drawn over earlier ones.
    UiFactory::Fill(screen, "PanelBuiltLater");
    Tap(Kinds + "Info/LM");
    ASSERT_TRUE(At(Panel).ActiveSelf());
    EXPECT_EQ(screen.Child(screen.ChildCount() - 1)->Name(), "PopupPanels") << "it shows over every panel";
    EXPECT_TRUE(At(Panel + "/LMPopupPanel").ActiveSelf());
    // The two panels share one holder, so opening one kind of panel has to leave the other closed.
    EXPECT_FALSE(At(Panel + "/VLPopupPanel").ActiveSelf());
    EXPECT_EQ(TextAt(Panel + "/LMPopupPanel/Card/Title"), "Info");
    const std::string content = Panel + "/LMPopupPanel/Card/Contents/Info";
    EXPECT_TRUE(At(content).ActiveSelf());
    // The card keeps a content node for each kind, and only the one belonging to the pressed
    // button may be active.
    EXPECT_FALSE(At(Panel + "/LMPopupPanel/Card/Contents/BoostPopup").ActiveSelf());
    EXPECT_EQ(TextAt(content + "/infoText"), "Posts earn likes, followers and coins. Check back when your upload is done!");
    Tap(content + "/closeButton");
    EXPECT_FALSE(At(Panel).ActiveSelf());

    Tap(Kinds + "BoostPopup/VL");
    ASSERT_TRUE(At(Panel + "/VLPopupPanel").ActiveSelf());
    EXPECT_EQ(TextAt(Panel + "/VLPopupPanel/Panel/Title"), "Boost Upload");
    EXPECT_EQ(TextAt(Panel + "/VLPopupPanel/Panel/Description"), "Boost this post for 8 gold, or watch a video.");
    for (const char* button : {"Button0", "Button1", "Button2"}) {
        EXPECT_TRUE(At(Panel + "/VLPopupPanel/Panel/Buttons/" + button).ActiveSelf()) << button;
    }
    // The fourth button sits in the top row, apart from the three choices, and closes the popup.
    Tap(Panel + "/VLPopupPanel/Panel/Top/Button3");
    EXPECT_FALSE(At(Panel).ActiveSelf());
}

// The shipped element maps and data fit every kind's setting: only the two kinds without one are refused.
TEST_F(PopupPanelsSectionTest, EveryKindOpensFromTheShippedDataButTheTwoWithoutASetting) {
    // Walks the enum by number, so a newly added kind is covered without touching this test. It
    // will fail here until it has a setting or joins the refused kinds.
    for (int i = 0; i < PopupTypeCount; ++i) {
        const std::string kind = PopupTypeName(static_cast<PopupType>(i));
        const bool refused = kind == "PremiumReward" || kind == "LevelUpPanel";
        // A fresh capture on each pass keeps the error of one kind from being counted against the
        // next.
        testsupport::LogCapture log;
        Press(Kinds + kind + "/LM");
        EXPECT_EQ(log.Errors().empty(), !refused) << kind << (log.Errors().empty() ? "" : ": " + log.Errors()[0]);
        EXPECT_EQ(At(Panel + "/LMPopupPanel/Card/Contents/" + kind).ActiveSelf(), !refused) << kind;
        // Both nodes are switched off by hand, as the popup isn't closed through its own button
        // here. Otherwise content left active could make a later check pass by itself.
        At(Panel).SetActive(false);
        At(Panel + "/LMPopupPanel/Card/Contents/" + kind).SetActive(false);

        Press(Kinds + kind + "/VL");
        // The capture still holds the LM press. A refused kind has one error in total after both
        // presses, so the VL press adds none, and its panel opens even for the refused kinds.
        EXPECT_TRUE(log.Errors().size() == (refused ? 1u : 0u)) << kind;
        EXPECT_TRUE(At(Panel + "/VLPopupPanel").ActiveSelf()) << kind;
        At(Panel).SetActive(false);
    }
}

TEST_F(PopupPanelsSectionTest, TheRadialTesterFillsItsRingAndTurnsToTheNextGame) {
    const std::string tester = "Screen/Section/RadialLayoutTester";
    EXPECT_EQ(At(tester + "/Ring").ChildCount(), 5u);
    EXPECT_EQ(TextAt(tester + "/Ring/Travel/Caption"), "Travel");
    EXPECT_EQ(TextAt(tester + "/Indicator"), "1 / 5");
    At(tester + "/Next").GetComponent<engine::Button>()->Press();
    // Leaves time for the ring to finish turning before the indicator and the front button are
    // checked.
    Seconds(2.0);
    EXPECT_EQ(TextAt(tester + "/Indicator"), "2 / 5");
    // The tap on the ring is checked by a debug line, which is written only while debug logging is
    // on. The switch is global, so it is turned off again for the tests that follow.
    engine::Log::SetDebugEnabled(true);
    testsupport::LogCapture log;
    EXPECT_FALSE(engine::Input::TakesTap(At(tester + "/Ring/Selfie"))) << "only the button in front takes presses";
    Tap(tester + "/Ring/Meme");
    engine::Log::SetDebugEnabled(false);
    EXPECT_TRUE(log.Contains("Meme"));
}

}  // namespace
}  // namespace vellora
