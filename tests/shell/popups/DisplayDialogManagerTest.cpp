/*
 * Follows DisplayDialogManager from a request to a wired dialog, moving time on by frames and
 * seconds. The first request copies the template under the holder, and later ones reuse that copy
 * after a quarter second's wait. In both cases the text changes a frame after the button is wired.
 * Presses are recorded by tag, which shows whose action the button holds at each moment.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/DialogManagerPanel.h"
#include "shell/popups/DisplayDialogManager.h"

namespace vellora {
namespace {

// A dialog template (text and button) kept under an inactive root, a holder, and the manager.
class DisplayDialogManagerTest : public testsupport::EngineTest {
protected:
    DisplayDialogManagerTest() {
        auto& templates = TestScene().CreateRoot("Templates");
        // The template stays inactive under this root, while the copy goes under the holder, whose
        // parents are active.
        templates.SetActive(false);
        auto& dialog = templates.AddChild("Dialog");
        auto& panel = dialog.AddComponent<DialogManagerPanel>();
        panel.DialogText = &dialog.AddChild("Text").AddComponent<engine::Text>();
        // A marker text: as long as the copy still shows it, the request's own text has not been
        // set.
        panel.DialogText->SetText("designed");
        panel.DialogButton = &dialog.AddChild("Button").AddComponent<engine::Button>();

        auto& root = TestScene().CreateRoot("RewardPanel");
        holder = &root.AddChild("DialogHolder");
        manager = &root.AddComponent<DisplayDialogManager>();
        manager->DialogTemplate = &dialog;
        manager->DialogHolder = holder;
    }

    // Create only makes the routine and StartRoutine runs it. Its first part runs at once, so the
    // dialog exists, or the old action is gone, before this returns.
    void Request(const std::string& text, const std::string& tag) {
        manager->StartRoutine(manager->Create(text, [this, tag] { pressed.push_back(tag); }));
    }
    // Null until the first request has made the dialog; Text and Press below do not check for
    // that.
    DialogManagerPanel* Panel() const {
        return manager->_dialogGO ? manager->_dialogGO->GetComponent<DialogManagerPanel>() : nullptr;
    }
    std::string Text() const { return Panel()->DialogText->GetText(); }
    void Press() const { Panel()->GetButton()->Press(); }

    engine::Node* holder = nullptr;
    DisplayDialogManager* manager = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(DisplayDialogManagerTest, TheFirstRequestMakesTheDialogAndSetsItsTextAFrameLater) {
    manager->DisableIfNotNull();  // nothing to disable yet
    Request("Verified comment!", "first");
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(manager->_dialogGO->Parent(), holder);
    EXPECT_EQ(Panel()->_displayDialogManager.Get(), manager);
    EXPECT_NE(Panel()->DialogText.Get(), nullptr);
    // The copy's references must point into the copy. If they still led to the template, the text
    // would change on a node that nobody sees.
    EXPECT_EQ(Panel()->DialogText->GetNode().Parent(), manager->_dialogGO.Get()) << "the copy's own text";
    EXPECT_EQ(Text(), "designed");
    Frames(1);
    EXPECT_EQ(Text(), "Verified comment!");
    Press();
    EXPECT_EQ(pressed, (std::vector<std::string>{"first"}));

    manager->DisableIfNotNull();
    EXPECT_FALSE(manager->_dialogGO->ActiveSelf());
}

TEST_F(DisplayDialogManagerTest, ALaterRequestClearsTheButtonWaitsAndRewiresTheSameDialog) {
    Request("one", "first");
    // Lets the first request finish, so the second one meets a dialog that is already wired.
    Frames(2);
    engine::Node* dialog = manager->_dialogGO.Get();

    Request("two", "second");
    Press();
    EXPECT_TRUE(pressed.empty()) << "the first request's action is gone at once";
    // 0.2 seconds lies inside the wait of 0.25, and the later 0.1 brings the total to 0.3, past
    // its end.
    Seconds(0.2);
    Press();
    EXPECT_TRUE(pressed.empty()) << "no action during the quarter second";
    EXPECT_EQ(Text(), "one");
    Seconds(0.1);
    Press();
    EXPECT_EQ(pressed, (std::vector<std::string>{"second"}));
    Frames(1);
    EXPECT_EQ(Text(), "two");
    EXPECT_EQ(manager->_dialogGO.Get(), dialog) << "made once, then reused";
    EXPECT_EQ(holder->ChildCount(), 1u);
}

TEST_F(DisplayDialogManagerTest, ARequestOvertakenWhileItWaitsIsReplacedNotStacked) {
    Request("one", "first");
    Frames(2);
    Request("two", "second");
    // The third request arrives while the second is still waiting, and the second must then never
    // wire its action or set its text.
    Seconds(0.1);
    Request("three", "third");
    Seconds(0.5);
    Press();
    EXPECT_EQ(pressed, (std::vector<std::string>{"third"}));
    EXPECT_EQ(Text(), "three");
    // Waits once more to catch a late write from the overtaken request.
    Seconds(0.5);
    EXPECT_EQ(Text(), "three");
}

TEST_F(DisplayDialogManagerTest, AMissingTemplateIsLogged) {
    manager->DialogTemplate.Reset();
    testsupport::LogCapture log;
    Request("text", "tag");
    Frames(2);
    EXPECT_EQ(manager->_dialogGO.Get(), nullptr);
    // Exactly one error is expected, so the routine must stop after logging and not fail again on
    // the frames that follow.
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace vellora
