/*
 * Checks popups made from a registered template: how their slots are filled, how buttons run
 * actions, and how long an instance lives. The fixture builds one template under a canvas, and
 * GetPopup makes a new instance from it for each call, hidden until Show. The recording registry
 * keeps an entry for each instance, which the tests read through Popups() even after the instance
 * is gone. Frames of a fixed length carry the show and hide animations forward.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "RecordingViews.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Popup.h"
#include "platform/views/Views.h"

namespace {

constexpr float Tick = 1.0f / 16.0f;  // four frames make a whole show or hide

// A scene with the template "WarningMessagePopUp": labels Message and ButtonText, image Icon, buttons Action
// and Close; "ComingSoonPopUp" is left out.
class PopupTest : public testsupport::EngineTest {
protected:
    // Slots are numbered in the order they are added, and the tests rely on it: label 0 is
    // Message, label 1 ButtonText, button 0 Action and button 1 Close.
    PopupTest() {
        canvas = &TestScene().CreateRoot("Canvas");
        auto& root = canvas->AddChild("WarningMessagePopUp");
        message = &root.AddChild("Message").AddComponent<engine::Text>();
        message->SetText("designed message");
        buttonText = &root.AddChild("ButtonText").AddComponent<engine::Text>();
        buttonText->SetText("designed button");
        auto& icon = root.AddChild("Icon").AddComponent<engine::Image>();
        auto& action = root.AddChild("Action").AddComponent<engine::Button>();
        auto& close = root.AddChild("Close").AddComponent<engine::Button>();
        auto& popup = views->RegisterTemplate("WarningMessagePopUp", root);
        popup.AddLabelSlot(*message);
        popup.AddLabelSlot(*buttonText);
        popup.AddImageSlot(icon);
        popup.AddButtonSlot(action);
        popup.AddButtonSlot(close);
    }
    // Looks the child up under the instance's own node, so it reads the copy and not the template.
    // The child must exist and carry a Text.
    static std::string LabelText(const platform::Popup& popup, const char* child) {
        return popup.GetNode().Find(child)->GetComponent<engine::Text>()->GetText();
    }

    // Initialised before the constructor body runs, which registers the template with it.
    std::shared_ptr<platform::Views> views = scope.Use<platform::Views>(testsupport::RecordingViews());
    engine::Node* canvas = nullptr;
    engine::Text* message = nullptr;
    engine::Text* buttonText = nullptr;
};

TEST_F(PopupTest, EachLookupGivesAFreshHiddenInstanceWhoseSlotsTakeWhatFits) {
    auto first = views->GetPopup("WarningMessagePopUp");
    auto second = views->GetPopup("WarningMessagePopUp");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(first->GetNode().Parent(), canvas) << "made beside the template";
    EXPECT_FALSE(first->IsVisible());
    EXPECT_FALSE(first->GetNode().ActiveSelf());
    EXPECT_EQ(first->ButtonCount(), 2u);

    // Three texts for two slots: the third is dropped by the popup, yet the record checked below
    // still holds all three.
    first->SetLabels({"Connection Lost!", "Quit", "no slot for this"});
    EXPECT_EQ(LabelText(*first, "Message"), "Connection Lost!");
    EXPECT_EQ(LabelText(*first, "ButtonText"), "Quit");
    second->SetLabels({"Saving"});
    EXPECT_EQ(LabelText(*second, "Message"), "Saving");
    EXPECT_EQ(LabelText(*second, "ButtonText"), "designed button") << "a slot beyond the texts keeps its own";
    EXPECT_EQ(message->GetText(), "designed message") << "the template is never written";

    // The template has one image slot, so the first sprite goes to Icon and the second has nowhere
    // to go.
    first->SetImages({"sprites/wait.png", "sprites/extra.png"});
    EXPECT_EQ(first->GetNode().Find("Icon")->GetComponent<engine::Image>()->Sprite(), "sprites/wait.png");
    first->SetImageActive(0, false);
    EXPECT_FALSE(first->GetNode().Find("Icon")->ActiveSelf());
    testsupport::LogCapture log;
    // The one image slot has index 0, so index 3 changes nothing here and is logged.
    first->SetImageActive(3, false);
    EXPECT_TRUE(log.Contains("no image slot 3"));

    ASSERT_EQ(views->Popups().size(), 2u);
    // Records stand in the order of the lookups, so entry 0 belongs to first.
    const auto& record = *views->Popups()[0];
    EXPECT_EQ(record.templateName, "WarningMessagePopUp");
    EXPECT_EQ(record.labels, (std::vector<std::string>{"Connection Lost!", "Quit", "no slot for this"}));
    EXPECT_EQ(record.images, (std::vector<std::string>{"sprites/wait.png", "sprites/extra.png"}));
    EXPECT_EQ(record.instance.Get(), first.Get());
}

TEST_F(PopupTest, ButtonActionsReplaceEarlierOnes) {
    auto popup = views->GetPopup("WarningMessagePopUp");
    std::vector<std::string> ran;
    popup->SetButtonActions({[&] { ran.push_back("old action"); }, [&] { ran.push_back("old close"); }});
    // The new list has one action for two buttons. It replaces the whole earlier list, so "old
    // close" must not run either.
    popup->SetButtonActions({[&] { ran.push_back("new action"); }});
    popup->Button(0)->Press();
    popup->Button(1)->Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"new action"})) << "a button beyond the actions runs nothing";
    EXPECT_EQ(popup->Button(2), nullptr);
    // Holds the size of the latest list, 1, and not the 2 of the first.
    EXPECT_EQ(views->Popups()[0]->buttonActions, 1u);
}

TEST_F(PopupTest, AHiddenInstanceIsDestroyedAfterItsAnimationAndItsHandleReadsNull) {
    auto first = views->GetPopup("WarningMessagePopUp");
    auto second = views->GetPopup("WarningMessagePopUp");
    first->Show();
    second->Show();
    EXPECT_TRUE(first->IsVisible());
    EXPECT_TRUE(first->GetNode().ActiveSelf());
    Frames(4, Tick);

    first->Hide();
    // Three quarters of the hide are done; the instance must still be there, and the fourth frame
    // removes it.
    Frames(3, Tick);
    // Stops the test here if the handle is already null, since the next line reads through it.
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsVisible()) << "visible until the hide completes";
    Frames(1, Tick);
    EXPECT_FALSE(first) << "a handle to a finished popup never reaches another one";
    EXPECT_TRUE(second && second->IsVisible());

    const auto& record = *views->Popups()[0];
    EXPECT_TRUE(record.shown);
    EXPECT_TRUE(record.hidden);
    // The record outlives the popup, but the handle inside it turns null with the others.
    EXPECT_FALSE(record.instance);
    auto* templateNode = canvas->Find("WarningMessagePopUp");
    ASSERT_NE(templateNode, nullptr);
    EXPECT_FALSE(templateNode->ActiveSelf()) << "the template stays inactive";
}

TEST_F(PopupTest, ALeftOutTemplateGivesNoInstance) {
    EXPECT_FALSE(views->GetPopup("ComingSoonPopUp"));
    // A failed lookup adds no entry to the record.
    EXPECT_TRUE(views->Popups().empty());
    EXPECT_FALSE(views->PressPopupButton("ComingSoonPopUp", 0));
}

TEST_F(PopupTest, PressingAButtonByTemplateTakesTheNewestVisibleInstanceAndOnlyWhatATapCouldReach) {
    auto older = views->GetPopup("WarningMessagePopUp");
    auto newer = views->GetPopup("WarningMessagePopUp");
    std::vector<std::string> ran;
    older->SetButtonActions({[&] { ran.push_back("older"); }});
    newer->SetButtonActions({[&] { ran.push_back("newer"); }, [&] { ran.push_back("newer close"); }});
    older->Show();
    Frames(1, Tick);
    // Visibility is tested before age: newer was made later but is still hidden, so the press goes
    // to older.
    EXPECT_TRUE(views->PressPopupButton("WarningMessagePopUp", 0)) << "the newer one is not shown yet";

    newer->Button(1)->GetNode().SetActive(false);  // the close button hidden, as warning popups do
    newer->Show();
    Frames(1, Tick);
    EXPECT_TRUE(views->PressPopupButton("WarningMessagePopUp", 0));
    // The search settles on newer, whose Close is inactive; the press fails although Close on the
    // visible older popup is still active.
    EXPECT_FALSE(views->PressPopupButton("WarningMessagePopUp", 1));
    // Past the two button slots, so it is refused without running anything.
    EXPECT_FALSE(views->PressPopupButton("WarningMessagePopUp", 7));
    EXPECT_EQ(ran, (std::vector<std::string>{"older", "newer"}));
}

TEST_F(PopupTest, ASlotOutsideTheTemplateIsRefused) {
    // A child of the canvas, beside the popup's root and not under it, which is why it cannot be a
    // slot.
    auto& stray = canvas->AddChild("Stray").AddComponent<engine::Text>();
    auto& root = canvas->AddChild("InfoPopUp");
    testsupport::LogCapture log;
    auto& info = views->RegisterTemplate("InfoPopUp", root);
    info.AddLabelSlot(stray);
    EXPECT_EQ(info.LabelCount(), 0u);
    EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
