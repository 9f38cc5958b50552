/*
 * Shows popups on VLPopupPanel from data built in memory and checks titles, descriptions, icons
 * and button actions. DisplayPopup looks up the kind's entry, fills the description with the given
 * values and binds the actions. It fills the panel at once while the panel node is inactive, and
 * half a second later while it is active, so the fixture starts with the node off. Tests that need
 * a visible panel switch it on themselves, since DisplayPopup does not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "shell/popuppanels/VLPopupPanel.h"

namespace vellora {
namespace {

using Kind = PopupType;

// The panel's component on a host that always runs, its parts under "PopupPanel".
class VLPopupPanelTest : public testsupport::EngineTest {
protected:
    VLPopupPanelTest() {
        // The component sits on this host and not on the panel node, so it can go on counting the
        // delay whatever the panel's active state is.
        engine::Node& host = TestScene().CreateRoot("Host");
        panel = &host.AddComponent<VLPopupPanel>();
        popup = &host.AddChild("PopupPanel");
        panel->PopupPanel = popup;
        panel->Title = &Add<engine::Text>("Title");
        panel->TitleObject = &panel->Title->GetNode();
        panel->Description = &Add<engine::Text>("Description");
        panel->PopupImage = &Add<engine::Image>("Icon");
        panel->WardrobeImage = &Add<engine::Image>("Wardrobe");
        panel->RawIcon = &Add<engine::Image>("RawIcon");
        panel->PopupGradient = &panel->PopupImage->GetNode().AddComponent<engine::Gradient>();
        panel->MiddleElement = &Add<engine::LayoutElement>("Middle");
        panel->BackgroundButton = &Add<engine::Button>("Background");
        // The first three buttons take the popup's own actions. The one at index 3 is the close
        // button, which hides the panel and runs the fourth action if there is one.
        for (std::size_t i = 0; i < 4; ++i) {
            panel->Buttons[i] = &Add<engine::Button>("Button" + std::to_string(i));
            panel->ButtonObject[i] = &panel->Buttons[i]->GetNode();
            panel->ButtonDescription[i] = &panel->ButtonObject[i]->AddChild("Label").AddComponent<engine::Text>();
            panel->ButtonVerticalLineObject[i] = &popup->AddChild("Separator" + std::to_string(i));
        }
        // Inside the constructor this name hides the info member, which holds the values for the
        // description and not the entry.
        auto& info = data->entries[static_cast<std::size_t>(Kind::Info)];
        info.showTitle = true;
        info.title = "Info";
        info.showDescription = true;
        // The doubled backslash puts a backslash and an n into the data, as two characters; the
        // panel turns them into a line break when it shows the text.
        info.description = "{0} has {1} posts\\nwell done";
        info.bottomButtonNumber = BottomButton::TwoButton;
        info.buttonText = "OK";
        info.secondButtonText = "Later";
        info.icon = "InformationSprite";
        auto& notAvailable = data->entries[static_cast<std::size_t>(Kind::WardrobeItemNotAvailable)];
        notAvailable.icon = "WardrobeIconTop";
        notAvailable.useGradient = true;
        notAvailable.iconColorGradient = {{1.0f, 0.0f, 0.0f, 1.0f}};
        data->entries[static_cast<std::size_t>(Kind::DeveloperMessage)].useRawImage = true;
        panel->PopupData = data;
        // With the node left active, the first DisplayPopup of each test would wait half a second
        // and the checks right after it would see the old contents.
        popup->SetActive(false);
        Frames(1);
    }

    template <class T>
    T& Add(const std::string& name) {
        return popup->AddChild(name).AddComponent<T>();
    }
    // A null info means that no values were given, which is not the same as a list that is too
    // short: the first is shown, the second refused.
    bool Show(Kind kind, const std::vector<std::string>* info, VLPopupPanel::Button4 button4 = nullptr,
              const WardrobeItem* item = nullptr) {
        return panel->DisplayPopup(kind, info, Record("1"), Record("2"), Record("3"), std::move(button4), item);
    }
    // The name is captured by value because the action runs long after this call has returned.
    VLPopupPanel::Action Record(std::string name) {
        return [this, name] { pressed.push_back(name); };
    }
    bool Shown(std::size_t button) const { return panel->ButtonObject[button]->ActiveSelf(); }

    // The panel shares this object, so entries changed here are the ones it reads. Kinds that the
    // constructor leaves alone keep the default entry.
    std::shared_ptr<VLPopupPanelData> data = std::make_shared<VLPopupPanelData>();
    VLPopupPanel* panel = nullptr;
    engine::Node* popup = nullptr;
    std::vector<std::string> pressed;
    const std::vector<std::string> info{"Mia", "12"};
};

TEST_F(VLPopupPanelTest, TwoButtonsShowTheirTextsTheBackgroundRunsTheFirstAndButtonThreeCloses) {
    ASSERT_TRUE(Show(Kind::Info, &info));
    EXPECT_EQ(panel->Title->GetText(), "Info");
    EXPECT_EQ(panel->Description->GetText(), "Mia has 12 posts\nwell done");
    EXPECT_TRUE(Shown(0) && Shown(1));
    EXPECT_FALSE(Shown(2));
    // A separator stands between two shown buttons: two buttons need the first line only.
    EXPECT_TRUE(panel->ButtonVerticalLineObject[0]->ActiveSelf());
    EXPECT_FALSE(panel->ButtonVerticalLineObject[1]->ActiveSelf());
    EXPECT_EQ(panel->ButtonDescription[0]->GetText(), "OK");
    EXPECT_EQ(panel->ButtonDescription[1]->GetText(), "Later");
    // The background repeats the first action, so this press gives "1" and the second button gives
    // "2".
    panel->BackgroundButton->Press();
    panel->Buttons[1]->Press();
    EXPECT_EQ(pressed, (std::vector<std::string>{"1", "2"}));
    // Switched on by hand, as otherwise the node would be inactive already and the close check
    // would prove nothing.
    popup->SetActive(true);
    panel->Buttons[3]->Press();
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(VLPopupPanelTest, AFourthActionJoinsTheCloseButtonAndALaterPopupDropsEarlierActions) {
    // Binds a fourth action that the next popup, shown without one, must remove.
    ASSERT_TRUE(Show(Kind::Info, &info, Record("4")));
    ASSERT_TRUE(Show(Kind::Info, &info));
    panel->Buttons[3]->Press();
    panel->BackgroundButton->Press();
    // With leftovers from the first popup the list would hold "4" and a second "1".
    EXPECT_EQ(pressed, std::vector<std::string>{"1"});
}

TEST_F(VLPopupPanelTest, ADescriptionWithoutValuesOnlyBreaksLinesAndShortValuesAreRefused) {
    // Without values the placeholders stay as they are, and only the line break is converted.
    ASSERT_TRUE(Show(Kind::Info, nullptr));
    EXPECT_EQ(panel->Description->GetText(), "{0} has {1} posts\nwell done");

    ASSERT_TRUE(Show(Kind::Info, &info));
    const std::vector<std::string> one{"Mia"};
    testsupport::LogCapture log;
    // The description uses {0} and {1} and so needs two values, but one is given. The popup is
    // refused before its fourth action is bound, which the press on the close button below
    // confirms.
    EXPECT_FALSE(Show(Kind::Info, &one, Record("4")));
    EXPECT_TRUE(log.Contains("needs 2 values, 1 given"));
    EXPECT_EQ(panel->Description->GetText(), "Mia has 12 posts\nwell done");
    panel->Buttons[3]->Press();
    EXPECT_TRUE(pressed.empty()) << "the refused popup bound nothing";
    EXPECT_FALSE(Show(static_cast<Kind>(-1), nullptr));
    EXPECT_TRUE(log.Contains("type"));
}

TEST_F(VLPopupPanelTest, WhileThePanelShowsTheNextPopupComesHalfASecondLater) {
    ASSERT_TRUE(Show(Kind::Info, &info));
    // From here on the panel counts as showing, so the next call returns true but leaves the
    // contents alone for now.
    popup->SetActive(true);
    ASSERT_TRUE(Show(Kind::SelfieNotReady, nullptr));
    EXPECT_EQ(panel->Title->GetText(), "Info");
    // 0.45 seconds is just short of the half second, and the further 0.1 brings the total to 0.55,
    // just past it.
    Seconds(0.45);
    EXPECT_EQ(panel->Title->GetText(), "Info");
    Seconds(0.1);
    EXPECT_FALSE(panel->TitleObject->ActiveSelf()) << "kind 0 has no title in this data";
    // The description is switched off as a component, whereas the title is hidden through its
    // node.
    EXPECT_FALSE(panel->Description->Enabled());
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
}

TEST_F(VLPopupPanelTest, TheIconIsTheWardrobeItemsForItsKindsTheGradientOrTheRawIcon) {
    WardrobeItem item;
    item.ImageSprite = "ShirtTile";
    // The item's picture replaces the entry's own icon for this kind. The gradient still follows
    // the entry's useGradient flag, even though the image it belongs to is hidden.
    ASSERT_TRUE(Show(Kind::WardrobeItemNotAvailable, nullptr, nullptr, &item));
    EXPECT_TRUE(panel->WardrobeImage->GetNode().ActiveSelf());
    EXPECT_FALSE(panel->PopupImage->GetNode().ActiveSelf());
    EXPECT_EQ(panel->WardrobeImage->Sprite(), "ShirtTile");
    EXPECT_TRUE(panel->PopupGradient->Enabled());

    ASSERT_TRUE(Show(Kind::Info, nullptr, nullptr, &item));
    EXPECT_FALSE(panel->WardrobeImage->GetNode().ActiveSelf()) << "only its own kinds show an item";
    EXPECT_TRUE(panel->PopupImage->GetNode().ActiveSelf());
    EXPECT_FALSE(panel->PopupGradient->Enabled());

    // The starting width of 10 is a value the panel must overwrite; the height of 200 is what the
    // new width is worked out from.
    panel->RawIcon->GetNode().Rect().sizeDelta = {10.0f, 200.0f};
    ASSERT_TRUE(Show(Kind::DeveloperMessage, nullptr));
    EXPECT_TRUE(panel->RawIcon->GetNode().ActiveSelf());
    EXPECT_FALSE(panel->PopupImage->GetNode().ActiveSelf());
    EXPECT_FALSE(panel->MiddleElement->GetNode().ActiveSelf());
    Frames(2);
    // The width is the height times the screen's width over its height. On a screen of 1080 by
    // 1920 that would be 200 * 1080 / 1920 = 112.5.
    EXPECT_FLOAT_EQ(panel->RawIcon->GetNode().Rect().sizeDelta.x,
                    200.0f * static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height()));
}

TEST_F(VLPopupPanelTest, TheMapsFormIsNotBuiltAndLogs) {
    testsupport::LogCapture log;
    // The empty maps pick the overload that takes maps, which returns false and logs instead of
    // showing anything.
    EXPECT_FALSE(panel->DisplayPopup(Kind::Info, VLPopupPanel::TextMap{}, VLPopupPanel::ButtonMap{}, nullptr,
                                     VLPopupPanel::SpriteMap{}));
    EXPECT_TRUE(log.Contains("not implemented"));
}

}  // namespace
}  // namespace vellora
