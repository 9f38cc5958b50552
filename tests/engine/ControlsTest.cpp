/*
 * Checks slider, toggle, toggle group, dropdown and input field by sending pointer and text input
 * at canvas positions and reading back their values. Each control sits on a node with an image, as
 * pointer hits need one, and its children show its state: handle and fill, check mark, caption or
 * typed text. Listeners collect the values a control announces, so a test can tell a real change
 * from a repeated or quiet one. Positions have their origin at the bottom left, and a child's
 * rectangle is relative to its parent. Frames must run between input and most checks.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "UiPlacement.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using engine::Input;
using engine::Rect;
using engine::Vector2;
using testsupport::Place;

class ControlsTest : public testsupport::EngineTest {
protected:
    ControlsTest() { root = &testsupport::ScreenRoot(TestScene(), "Canvas"); }

    // A node with an image to be hit through, carrying control T.
    template <class T>
    T& Control(const std::string& name, Rect rect, engine::Node* parent = nullptr) {
        // Without a parent the control goes directly under the canvas root.
        engine::Node& node = Place(parent ? *parent : *root, name, rect);
        node.AddComponent<engine::Image>();
        return node.AddComponent<T>();
    }

    // Press and release at one point, followed by two frames so that the control has reacted
    // before the caller checks it.
    void Tap(Vector2 point) {
        Input::PointerDown(point);
        Input::PointerUp(point);
        Frames(2);
    }

    engine::Node* root = nullptr;
};

// --- Slider

class SliderTest : public ControlsTest {
protected:
    // The slider reference is bound in the initialiser list, which works because the base fixture
    // has already created the canvas root that the control is placed under.
    SliderTest() : slider(Control<engine::Slider>("Volume", {100, 100, 200, 20})) {
        handle = &Place(slider.GetNode(), "Handle", {0, 0, 10, 20});
        handle->AddComponent<engine::Image>();
        fill = &Place(slider.GetNode(), "Fill", {0, 0, 0, 20});
        slider.SetHandleRect(handle);
        slider.SetFillRect(fill);
        slider.SetMinValue(-80.0f);
        slider.SetMaxValue(0.0f);
        // Added last, so that changes of value caused by setting the range are not recorded.
        slider.onValueChanged.AddListener([this](float value) { values.push_back(value); });
    }

    engine::Slider& slider;
    engine::Node* handle = nullptr;
    engine::Node* fill = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, ValueIsKeptInRangeAndRaisedOnlyWhenItChanges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float given;
        bool whole;
        float expected;
    };
    // The range is -80 to 0. Values outside it go to the nearer end, and not-a-number goes to the
    // minimum. With whole numbers on, -40.6 rounds to -41 and -0.4 to 0.
    for (Case c : {Case{-100.0f, false, -80.0f}, Case{10.0f, false, 0.0f}, Case{-40.6f, false, -40.6f},
                   Case{nan, false, -80.0f}, Case{-40.6f, true, -41.0f}, Case{-0.4f, true, 0.0f}}) {
        slider.SetWholeNumbers(c.whole);
        // Each case starts from -20, a value none of them expects, so a result left over from the
        // case before cannot pass.
        slider.SetValueWithoutNotify(-20.0f);
        slider.SetValue(c.given);
        EXPECT_EQ(slider.Value(), c.expected) << c.given << (c.whole ? " whole" : "");
    }
    slider.SetWholeNumbers(false);
    // Drops what the cases above announced; the slider now stands at 0, so setting -20 counts as a
    // change.
    values.clear();
    slider.SetValue(-20.0f);
    slider.SetValue(-20.0f);  // unchanged
    slider.SetValueWithoutNotify(-60.0f);
    EXPECT_EQ(values, (std::vector<float>{-20.0f}));
    // -60 lies 20 above the minimum in a range of 80, hence a quarter.
    EXPECT_EQ(slider.NormalizedValue(), 0.25f);
    EXPECT_EQ(handle->Rect().anchorMin.x, 0.25f);  // shown without notifying as well
    EXPECT_EQ(fill->Rect().anchorMax.x, 0.25f);
    slider.SetMaxValue(-70.0f);  // a narrower range moves the value into it, and says so
    EXPECT_EQ(slider.Value(), -70.0f);
    EXPECT_EQ(values.back(), -70.0f);
}

TEST_F(SliderTest, PressingAndDraggingMoveTheValueAlongTheTrack) {
    Input::PointerDown({150, 105});  // a quarter of the way along
    Frames(1);
    Input::PointerMove({250, 140});  // off the track sideways still drags
    Frames(1);
    Input::PointerMove({400, 110});  // past the end
    Input::PointerUp({20, 20});      // released before the start
    Frames(1);
    // The track runs from x 100 to 300. 150 is a quarter along, giving -80 + 0.25 * 80 = -60, and
    // 250 is three quarters, giving -20. 400 and 20 lie beyond the ends and are held at 0 and -80.
    // The release counts as a position too, which is where the last value comes from.
    EXPECT_EQ(values, (std::vector<float>{-60.0f, -20.0f, 0.0f, -80.0f}));
    EXPECT_EQ(handle->Rect().anchorMax.x, 0.0f);

    values.clear();
    // The slider stands at its minimum, so the handle is at the left end and covers x 105.
    EXPECT_EQ(Input::RaycastTopmost({105, 110}), handle);
    Input::PointerDown({105, 110});  // on the handle, which bubbles to the slider
    Input::PointerUp({105, 110});
    Frames(2);
    // 5 of 200 pixels along is 0.025 of the range: -80 + 2 = -78. The release at the same point
    // changes nothing, so a single value is announced.
    EXPECT_EQ(values, (std::vector<float>{-78.0f}));

    values.clear();
    slider.SetInteractable(false);
    Input::PointerDown({150, 105});
    Input::PointerMove({250, 105});
    Input::PointerUp({250, 105});
    Frames(2);
    EXPECT_TRUE(values.empty());
}

// --- Toggle

TEST_F(ControlsTest, ToggleFlipsOnATapAndShowsItsGraphicWhileOn) {
    auto& toggle = Control<engine::Toggle>("Vibration", {0, 0, 100, 50});
    auto& check = Place(toggle.GetNode(), "Check", {10, 10, 30, 30}).AddComponent<engine::Image>();
    toggle.SetGraphic(&check);
    EXPECT_FALSE(check.Enabled());
    std::vector<bool> values;
    toggle.onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    Tap({20, 20});  // on the check mark: bubbles to the toggle
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    // Right of the check mark, which ends at x 40, so this hits the toggle itself.
    Tap({80, 20});
    toggle.SetIsOn(false);  // unchanged
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_FALSE(check.Enabled());
    toggle.SetInteractable(false);
    Tap({80, 20});
    EXPECT_FALSE(toggle.IsOn());
}

TEST_F(ControlsTest, ToggleGroupKeepsAtMostOneOfItsLiveTogglesOn) {
    auto& group = root->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto& toggle = Control<engine::Toggle>("T" + std::to_string(i), {i * 100.0f, 0, 100, 50});
        toggle.SetGroup(&group);
        // The index is captured by value because the loop variable is gone by the time a toggle
        // changes; the list is captured by reference so that all three write to the same one.
        toggle.onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&toggle);
    }
    Tap({50, 20});
    Tap({150, 20});
    // The toggle being replaced announces that it is off before the new one announces that it is
    // on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"}));
    Tap({150, 20});  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    // Stays allowed from here on; it permits having none on, but never two.
    group.SetAllowSwitchOff(true);
    Tap({150, 20});
    EXPECT_FALSE(toggles[1]->IsOn());

    // A toggle that is not live takes no part.
    toggles[0]->SetIsOn(true);
    toggles[0]->GetNode().SetActive(false);
    // Toggle 0 is inactive, so the group leaves it on even though toggle 2 goes on. For a moment
    // two are on, which is settled when toggle 0 becomes active again.
    toggles[2]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->IsOn());
    toggles[0]->GetNode().SetActive(true);  // comes back on: the others go off
    EXPECT_FALSE(toggles[2]->IsOn());

    // A copied set of options is a group of its own.
    engine::Node prefab("Options");
    auto& copiedGroup = prefab.AddComponent<engine::ToggleGroup>();
    for (int i = 0; i < 2; ++i) {
        engine::Node& option = prefab.AddChild("Option" + std::to_string(i));
        // The options point at the prefab's group; copying has to redirect them to the group of
        // the copy, or all copies would switch each other off.
        option.AddComponent<engine::Toggle>().SetGroup(&copiedGroup);
    }
    auto& copy = engine->Instantiate(prefab, *root);
    auto* first = copy.Find("Option0")->GetComponent<engine::Toggle>();
    auto* second = copy.Find("Option1")->GetComponent<engine::Toggle>();
    EXPECT_EQ(first->Group(), copy.GetComponent<engine::ToggleGroup>());
    first->SetIsOn(true);
    second->SetIsOn(true);
    EXPECT_FALSE(first->IsOn());
    // The first group is untouched by what happens in the copy.
    EXPECT_TRUE(toggles[0]->IsOn());
}

// --- Dropdown

class DropdownTest : public ControlsTest {
protected:
    DropdownTest() : dropdown(Control<engine::Dropdown>("Gender", {100, 500, 200, 40})) {
        caption = &Place(dropdown.GetNode(), "Label", {0, 0, 200, 40}).AddComponent<engine::Text>();
        dropdown.SetCaptionText(caption);
        dropdown.SetOptions({"Male", "Female", "Other"});
        dropdown.onValueChanged.AddListener([this](int value) { values.push_back(value); });
    }

    engine::Node& Row(int index) {
        // Rows are children of the open list and are found by name, so the dropdown has to be
        // expanded before this is called.
        engine::Node* row = dropdown.List()->Find("Item " + std::to_string(index));
        EXPECT_NE(row, nullptr);
        return *row;
    }

    engine::Dropdown& dropdown;
    engine::Text* caption = nullptr;
    std::vector<int> values;
};

TEST_F(DropdownTest, ATapOpensTheOptionsOverEverythingAndChoosingOneSetsTheValue) {
    EXPECT_EQ(caption->GetText(), "Male");
    auto& popups = testsupport::ScreenRoot(TestScene(), "Popups");  // drawn over the dropdown, but under its list
    popups.AddComponent<engine::Canvas>().SetSortingOrder(100);
    // Reaches up to y 400 only, so the dropdown at y 500 can still be tapped.
    Place(popups, "Cover", {0, 0, 540, 400}).AddComponent<engine::Image>();
    Tap({200, 520});
    // Fatal on failure, since the lines after it use the list.
    ASSERT_TRUE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.List()->Name(), "Gender List");
    // One row of the dropdown's size each, from just below it down.
    EXPECT_EQ(Row(0).WorldRect(), (Rect{100, 460, 200, 40}));
    // Row i starts at 500 - (i + 1) * 40, so row 2 is at 380 and the first option is nearest the
    // dropdown.
    EXPECT_EQ(Row(2).WorldRect(), (Rect{100, 380, 200, 40}));
    EXPECT_EQ(Row(1).Find("Label")->GetComponent<engine::Text>()->GetText(), "Female");
    EXPECT_TRUE(Input::TakesTap(Row(2)));
    Tap(Row(2).WorldRect().Center());
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(caption->GetText(), "Other");

    Tap({200, 520});
    Tap(Row(2).WorldRect().Center());  // the chosen one again: no change
    Tap({200, 520});
    Tap({500, 900});  // beside the rows: closes without choosing
    EXPECT_FALSE(dropdown.IsExpanded());
    Frames(1);
    // Of the three openings only the first changed the value: the second chose the same option
    // again and the third chose none.
    EXPECT_EQ(values, (std::vector<int>{2}));
    // Closing removes the list from the scene instead of hiding it.
    EXPECT_EQ(TestScene().Find("Gender List"), nullptr);
}

// At y 50 three rows of 40 do not fit below, so the list stands on the dropdown's top edge at 50 +
// 40 = 90. The order still reads downwards: option 0 is the top row at 90 + 2 * 40 = 170.
TEST_F(DropdownTest, ListOpensAboveWithoutRoomBelowAndClosesWithTheDropdown) {
    dropdown.GetNode().Rect().anchoredPosition = {100, 50};
    dropdown.Show();
    ASSERT_TRUE(dropdown.IsExpanded());
    EXPECT_EQ(Row(0).WorldRect(), (Rect{100, 170, 200, 40}));
    EXPECT_EQ(Row(2).WorldRect(), (Rect{100, 90, 200, 40}));
    dropdown.GetNode().SetActive(false);
    EXPECT_FALSE(dropdown.IsExpanded());
    dropdown.GetNode().SetActive(true);
    dropdown.SetValue(2);
    dropdown.SetOptions({"Only"});  // the value moves into the options quietly
    // Index 2 no longer exists among one option, so the value falls to 0 without an announcement.
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(caption->GetText(), "Only");
    dropdown.SetOptions({});
    dropdown.Show();
    // With no options there is nothing to list, so showing has no effect and the caption is blank.
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(caption->GetText(), "");
    EXPECT_EQ(values, (std::vector<int>{2}));
}

// --- InputField

TEST_F(ControlsTest, APasswordFieldShowsDotsAndALimitCutsWhatGoesBeyondIt) {
    auto& field = Control<engine::InputField>("Password", {0, 0, 300, 50});
    auto& shown = Place(field.GetNode(), "Text", {5, 5, 290, 40}).AddComponent<engine::Text>();
    field.SetTextComponent(&shown);
    field.SetPassword(true);
    field.SetCharacterLimit(4);
    Tap({20, 20});
    // The literal is split because a hex escape takes in as many hex digits as follow, and "c" is
    // one of them.
    Input::TypeText("s\xC3\xA9" "c");
    Input::TypeText("ret");
    Frames(1);
    // "s", the accented letter and "c" make three, so only the "r" of "ret" still fits.
    EXPECT_EQ(field.GetText(), "s\xC3\xA9" "cr") << "four characters, the two-byte one counted once";
    // One dot per character, not per byte: the text is five bytes long but shows four dots.
    EXPECT_EQ(shown.GetText(), "\u2022\u2022\u2022\u2022");
    // Only the display was masked; the field kept the real text and shows it again at once.
    field.SetPassword(false);
    EXPECT_EQ(shown.GetText(), "s\xC3\xA9" "cr");
}

TEST_F(ControlsTest, TypedTextGoesToTheFieldFocusedByATap) {
    auto& field = Control<engine::InputField>("Name", {0, 0, 300, 50});
    auto& shown = Place(field.GetNode(), "Text", {5, 5, 290, 40}).AddComponent<engine::Text>();
    field.SetTextComponent(&shown);
    auto& other = Control<engine::InputField>("Bio", {0, 100, 300, 50});
    std::vector<std::string> values;
    field.onValueChanged.AddListener([&](const std::string& text) { values.push_back(text); });

    Input::TypeText("lost");  // nothing focused
    // The frame passes before any field has the focus, so this text must not turn up in the field
    // tapped next.
    Frames(1);
    Tap({20, 20});  // on its text: bubbles to the field
    EXPECT_TRUE(field.IsFocused());
    Input::TypeText("An");
    Input::TypeText("n <b>\xC3\xA9</b>");
    Frames(1);
    EXPECT_EQ(field.GetText(), "Ann <b>\xC3\xA9</b>");
    EXPECT_EQ(shown.GetText(), "Ann <b>\xC3\xA9</b>");
    // Fatal on failure because the next line indexes the first run. Read as markup, the tags would
    // give a bold run and vanish from the text.
    ASSERT_EQ(shown.Runs().size(), 1u);  // typed tags stay characters
    EXPECT_FALSE(shown.Runs()[0].bold);
    // Both pieces were typed within one frame, yet each is announced by itself with the whole text
    // so far.
    EXPECT_EQ(values, (std::vector<std::string>{"An", "Ann <b>\xC3\xA9</b>"}));

    Tap({20, 120});  // another field takes the focus
    EXPECT_TRUE(other.IsFocused());
    Input::TypeText("x");
    Frames(1);
    EXPECT_EQ(other.GetText(), "x");
    Tap({500, 900});  // a press on nothing takes it away
    EXPECT_EQ(Input::FocusedField(), nullptr);

    Tap({20, 20});
    // Only switching off the focused field itself clears the focus, as the next steps show.
    other.GetNode().SetActive(false);  // unrelated
    EXPECT_TRUE(field.IsFocused());
    field.GetNode().SetActive(false);
    EXPECT_EQ(Input::FocusedField(), nullptr);
    field.GetNode().SetActive(true);
    field.SetInteractable(false);
    Tap({20, 20});
    EXPECT_EQ(Input::FocusedField(), nullptr);
    // A field that takes no input from the user can still be set from code, and that is announced
    // to listeners like typing.
    field.SetText("");
    EXPECT_EQ(shown.GetText(), "");
    EXPECT_EQ(values.back(), "");
}

}  // namespace
