/*
 * Exercises option buttons together with the two looks that mirror them and the helper that keeps
 * a group to one choice, all in a live test scene. A test builds its buttons through the fixture,
 * wires listeners or looks by hand, then runs a frame in which the components start and announce
 * their first state. Later clicks reach listeners and looks at once, so the checks follow a click
 * with no frame between. A listener added before that first frame hears the starting announcement
 * too.
 */
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/widgets/CommonButtonFunctions.h"
#include "shell/widgets/CustomButtonController.h"
#include "shell/widgets/EmojiButtonToggleStyle.h"
#include "shell/widgets/MCOButtonToggleStyle.h"

namespace vellora {
namespace {

constexpr engine::Color Active{0.0f, 0.5f, 1.0f, 1.0f};
constexpr engine::Color Disabled{0.5f, 0.5f, 0.5f, 1.0f};

class OptionButtonTest : public testsupport::EngineTest {
protected:
    // An option: the controller, its label and the object shown with it.
    CustomButtonController& Option(const std::string& label, bool selectedOnStart = false) {
        auto& node = TestScene().CreateRoot("Option " + label);
        auto& option = node.AddComponent<CustomButtonController>();
        option.SelectedOnStart = selectedOnStart;
        auto& text = node.AddChild("Label").AddComponent<engine::Text>();
        text.SetText(label);
        option.ButtonLabel = &text;
        option.ButtonGO = &node.AddChild("Body");
        return option;
    }
    // A look on a node of its own, its parts set; the test points it at a button.
    template <class L>
    L& Look() {
        auto& node = TestScene().CreateRoot("Look");
        auto& look = node.AddComponent<L>();
        // The two looks name their parts differently, so the branch for the other type must be
        // discarded at compile time; with a plain if, neither version would compile.
        if constexpr (std::is_same_v<L, MCOButtonToggleStyle>) {
            look.TickGO = &node.AddChild("Tick");
            look.ButtonText = &node.AddChild("Label").AddComponent<engine::Text>();
            look.ActiveTextColor = Active;
            look.DisabledTextColor = Disabled;
        } else {
            look.emojiImage = &node.AddChild("Face").AddComponent<engine::Image>();
            look.activeSprite = "faces/love_on.png";
            look.disabledSprite = "faces/love_off.png";
        }
        return look;
    }
    // Takes the tick as the answer and checks that the text colour agrees with it, so a look that
    // changed one of its two parts but not the other fails even when the returned value is the
    // expected one.
    static bool ShowsSelected(const MCOButtonToggleStyle& look) {
        const bool tick = look.TickGO->ActiveSelf();
        EXPECT_EQ(look.ButtonText->GetColor(), tick ? Active : Disabled);
        return tick;
    }
    static bool ShowsSelected(const EmojiButtonToggleStyle& look) {
        return look.emojiImage->Sprite() == look.activeSprite;
    }
};

TEST_F(OptionButtonTest, EveryStateWriteIsAnnouncedWithTheLabel) {
    auto& option = Option("Crashes");
    std::vector<std::string> heard;
    option.StatusChanged.AddListener(
        [&](ButtonStatus s) { heard.push_back(s == ButtonStatus::Selected ? "on" : "off"); });
    option.StatusChangedWithName.AddListener([&](const std::string& name, ButtonStatus s) {
        heard.push_back(name + (s == ButtonStatus::Selected ? " on" : " off"));
    });

    Frames(1);  // starts not selected, and says so
    option.ButtonClick();
    EXPECT_TRUE(option.CheckStatus());
    option.ButtonClick();
    option.ResetButton();  // unchanged, announced again
    // One state write gives two entries, the plain event before the named one. Four writes (start,
    // click, click, reset) therefore give eight.
    EXPECT_EQ(heard, (std::vector<std::string>{"off", "Crashes off", "on", "Crashes on", "off", "Crashes off", "off",
                                               "Crashes off"}));

    // Selected first, so that CheckStatus turning false shows that disabling cleared the state.
    option.ButtonClick();
    option.DisableButton();
    EXPECT_FALSE(option.CheckStatus());
    EXPECT_FALSE(option.ButtonGO->ActiveSelf());
    option.SetButton("Freezes");
    EXPECT_EQ(option.GetButtonName(), "Freezes");
    EXPECT_EQ(option.Status(), ButtonStatus::NotSelected);
    EXPECT_TRUE(option.ButtonGO->ActiveSelf());
}

TEST_F(OptionButtonTest, AOneChoiceGroupClearsOptionsWithOtherLabels) {
    CommonButtonFunctions::Buttons group{Option("Daily"), Option("Weekly"), Option("Daily"), Option("Rarely")};
    for (auto& button : group) {
        // Whichever option is pressed passes its own label and state to the helper along with the
        // whole group. The group is captured by reference, so it must outlive the announcements.
        button->StatusChangedWithName.AddListener([&group](const std::string& name, ButtonStatus status) {
            CommonButtonFunctions::CommonSelectionMethod(name, status, group);
        });
    }
    Frames(1);
    EXPECT_EQ(CommonButtonFunctions::GetSelectedOption(group), std::nullopt);

    group[1]->ButtonClick();
    group[3]->ButtonClick();
    EXPECT_EQ(CommonButtonFunctions::GetSelectedOptionsList(group), (std::vector<std::string>{"Rarely"}));
    // Options sharing a label count as one: both stay selected.
    group[0]->ButtonClick();
    group[2]->ButtonClick();
    EXPECT_EQ(CommonButtonFunctions::GetSelectedOptionsList(group), (std::vector<std::string>{"Daily", "Daily"}));
    EXPECT_EQ(CommonButtonFunctions::GetSelectedOption(group), "Daily");

    // Pressing a selected option again leaves only the other one of that label.
    group[2]->ButtonClick();
    EXPECT_EQ(CommonButtonFunctions::GetSelectedOptionsList(group), (std::vector<std::string>{"Daily"}));
    group[0]->ButtonClick();
    EXPECT_EQ(CommonButtonFunctions::GetSelectedOption(group), std::nullopt);
}

TEST_F(OptionButtonTest, LooksFollowTheStateWhicheverStartsFirst) {
    // One look starts before its button takes the selected state, the other after it.
    auto& early = Look<EmojiButtonToggleStyle>();
    auto& face = Option("Love it", true);
    early.ButtonController = &face;
    // Created in the opposite order to the pair above: button, then look. A look that just
    // listened would miss a state announced before it started, and one that just read the state
    // once would miss a later change.
    auto& text = Option("Crashes", true);
    auto& late = Look<MCOButtonToggleStyle>();
    late.ButtonController = &text;
    Frames(1);
    EXPECT_TRUE(ShowsSelected(early));
    EXPECT_TRUE(ShowsSelected(late));

    face.ButtonClick();
    text.ButtonClick();
    EXPECT_FALSE(ShowsSelected(early));
    EXPECT_FALSE(ShowsSelected(late));

    testsupport::LogCapture log;
    // The look already shows unselected here, so false afterwards means unchanged. The capture
    // begins after the clicks, which keeps the count to this one write.
    text.Status(static_cast<ButtonStatus>(2));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(ShowsSelected(late)) << "an unknown state leaves the look";
}

TEST_F(OptionButtonTest, DestroyingOneLookLeavesTheOtherListenersOfItsButton) {
    auto& option = Option("Love it");
    auto& gone = Look<MCOButtonToggleStyle>();
    gone.ButtonController = &option;
    auto& kept = Look<EmojiButtonToggleStyle>();
    kept.ButtonController = &option;
    int heard = 0;
    option.StatusChanged.AddListener([&](ButtonStatus) { ++heard; });
    Frames(1);
    // Drops the starting announcement, so the final count is the click alone.
    heard = 0;

    // The look has to withdraw its own listener and no other: clearing the whole event would leave
    // `kept` unselected and `heard` at 0.
    engine->Destroy(gone.GetNode());
    Frames(1);
    option.ButtonClick();
    EXPECT_TRUE(ShowsSelected(kept));
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace vellora
