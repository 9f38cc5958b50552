/*
 * Checks the warning popup and the coming-soon and beta popups against a recording Views service.
 * A test first adds the templates it needs; a popup that is shown then leaves a record, in order
 * of showing, which Record and Instance read by index. Presses go through PressPopupButton, while
 * Seconds and Frames move timers and animations along. The dismissal of the beta popup is kept in
 * an in-memory settings store, which the tests read and prepare directly.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingViews.h"
#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "shell/popups/ComingSoonManager.h"
#include "shell/popups/InGameNotificationManager.h"

namespace vellora {
namespace {

constexpr const char* Warning = "WarningMessagePopUp";

// A canvas to which each test adds the templates it needs, with the label and button slots the game fills.
class PopupsTest : public testsupport::EngineTest {
protected:
    PopupsTest() {
        canvas = &TestScene().CreateRoot("Canvas");
    }

    // Slots are added in index order, and the tests address them by that number. For the warning,
    // label 0 is the message and label 1 the caption of the action button; button 0 runs the
    // action and button 1 only closes.
    void AddTemplate(const std::string& name, int labels, int buttons) {
        auto& root = canvas->AddChild(name);
        auto& popup = views->RegisterTemplate(name, root);
        for (int i = 0; i < labels; ++i) {
            popup.AddLabelSlot(root.AddChild("Label" + std::to_string(i)).AddComponent<engine::Text>());
        }
        for (int i = 0; i < buttons; ++i) {
            popup.AddButtonSlot(root.AddChild("Button" + std::to_string(i)).AddComponent<engine::Button>());
        }
    }
    // The checked access throws when fewer popups were shown than a test expects, which fails that
    // test instead of reading past the end.
    const platform::PopupRecord& Record(std::size_t i) const { return *views->Popups().at(i); }
    // Gives null once the popup itself is gone, while its record stays. The test of the
    // coming-soon popup relies on this.
    platform::Popup* Instance(std::size_t i) const { return Record(i).instance.Get(); }

    std::shared_ptr<platform::Views> views = scope.Use<platform::Views>(testsupport::RecordingViews());
    std::shared_ptr<platform::MemorySettingsStore> settings =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    engine::Node* canvas = nullptr;
};

TEST_F(PopupsTest, TheWarningFillsItsSlotsAndItsButtonsHideItBeforeTheAction) {
    AddTemplate(Warning, 2, 2);
    auto& manager = InGameNotificationManager::Instance();
    std::vector<std::string> ran;
    manager.ShowPopUp("Error Connecting to our servers!", "Retry", [&] {
        // The flag is read at the moment the action runs, so the recorded text tells which came
        // first, the hide or the action.
        ran.push_back(Record(0).hidden ? "retry after hide" : "retry before hide");
    }, false);

    platform::Popup* popup = Instance(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(manager.m_Popup.Get(), popup);
    EXPECT_EQ(Record(0).labels, (std::vector<std::string>{"Error Connecting to our servers!", "Retry"}));
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_FALSE(popup->Button(1)->GetNode().ActiveSelf()) << "the close button is hidden";
    EXPECT_TRUE(popup->Button(0)->GetNode().ActiveSelf());

    Frames(20);
    EXPECT_TRUE(views->PressPopupButton(Warning, 0));
    EXPECT_EQ(ran, (std::vector<std::string>{"retry after hide"}));

    // Showing again makes a new record, so this popup is record 1 and the next one record 2.
    // Neither has an action, so `ran` must still hold only the one retry at the end.
    manager.ShowPopUp("Saving", "ok", {}, true);
    Frames(20);
    EXPECT_TRUE(Instance(1)->Button(1)->GetNode().ActiveSelf());
    EXPECT_TRUE(views->PressPopupButton(Warning, 1)) << "the close button only hides";
    EXPECT_TRUE(Record(1).hidden);
    manager.ShowPopUp("Connection Lost!", "Quit", {}, true);
    Frames(20);
    EXPECT_TRUE(views->PressPopupButton(Warning, 0)) << "no action: only the hide";
    EXPECT_TRUE(Record(2).hidden);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(PopupsTest, AnAutoHideTimerHidesOnlyThePopupItWasStartedFor) {
    AddTemplate(Warning, 2, 2);
    auto& manager = InGameNotificationManager::Instance();
    manager.ShowNotification("first", "Ok", {}, 2.0f, false);
    Seconds(1.0);
    manager.ShowNotification("second", "Ok", {}, InGameNotificationManager::StayUntilPressed, false);
    // This makes 2.1 s since the first popup and 1.1 s since the second. The first timer has run
    // out while the manager already tracks the second popup, so a timer that hid the current popup
    // would take the wrong one.
    Seconds(1.1);
    EXPECT_TRUE(Record(0).hidden) << "its own popup is hidden after two seconds";
    EXPECT_FALSE(Record(1).hidden) << "the warning shown meanwhile stays";
    Seconds(10.0);
    EXPECT_FALSE(Record(1).hidden) << "-1 stays until a button is pressed";
    EXPECT_TRUE(Instance(1)->IsVisible());
}

TEST_F(PopupsTest, AnyWaitButMinusOneStartsTheTimer) {
    AddTemplate(Warning, 2, 2);
    auto& manager = InGameNotificationManager::Instance();
    // Zero is among the waits because it still starts a timer; only -1 means no timer.
    const float waits[] = {0.0f, 0.5f, 3.0f};
    for (std::size_t i = 0; i < std::size(waits); ++i) {
        manager.ShowNotification("message", "Ok", {}, waits[i], false);
        if (waits[i] > 0.0f) Seconds(waits[i] - 0.05);
        // A popup must still be up just before its wait ends and gone just after. For 0.5 the
        // checks fall at 0.45 s and 0.55 s; for 0 they fall right after the call and 0.1 s later.
        EXPECT_FALSE(Record(i).hidden) << waits[i];
        Seconds(0.1);
        EXPECT_TRUE(Record(i).hidden) << waits[i];
    }
}

TEST_F(PopupsTest, HideNotificationHidesTheWarningShownLast) {
    AddTemplate(Warning, 2, 2);
    auto& manager = InGameNotificationManager::Instance();
    manager.HideNotification();  // none yet
    manager.ShowPopUp("first", "Ok", {}, false);
    manager.ShowPopUp("second", "Ok", {}, false);
    manager.HideNotification();
    // Showing the second warning does not close the first, and the manager hides only the latest
    // one it holds.
    EXPECT_FALSE(Record(0).hidden);
    EXPECT_TRUE(Record(1).hidden);
}

TEST_F(PopupsTest, AMissingTemplateIsLoggedAndRunsNothing) {
    testsupport::LogCapture log;
    auto& manager = InGameNotificationManager::Instance();
    bool ran = false;
    manager.ShowNotification("Connection Lost!", "Quit", [&] { ran = true; }, 2.0f, false);
    manager.ShowPopUp("Something went wrong!", "Quit", [&] { ran = true; }, false);
    // Longer than the two-second wait passed above, so a timer or action started in spite of the
    // missing template would show up in the checks below.
    Seconds(3.0);
    manager.HideNotification();
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Popup not exist!", "Popup not exist!"}));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(views->Popups().empty());

    ComingSoonManager& comingSoon = canvas->AddComponent<ComingSoonManager>();
    comingSoon.ShowComingSoonPopUp();
    comingSoon.ShowBetaTestPopup();
    EXPECT_EQ(log.Errors().size(), 2u) << "the coming-soon and beta popups stay silent";
    EXPECT_TRUE(views->Popups().empty());
}

TEST_F(PopupsTest, ACloseButtonIndexOutsideTheTemplateIsLoggedAndTheWarningStillShows) {
    AddTemplate(Warning, 2, 2);
    testsupport::LogCapture log;
    auto& manager = InGameNotificationManager::Instance();
    // The template has buttons 0 and 1 only, so 5 lies outside it.
    manager.closeButtonIndex = 5;
    manager.ShowPopUp("message", "Ok", {}, false);
    // Stops the test here if nothing was logged, because the next line reads the first entry.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("no close button at index 5"), std::string::npos);
    EXPECT_TRUE(Instance(0)->IsVisible());
}

TEST_F(PopupsTest, TheComingSoonPopupClosesWithItsButton) {
    AddTemplate("ComingSoonPopUp", 0, 1);
    ComingSoonManager& manager = canvas->AddComponent<ComingSoonManager>();
    EXPECT_EQ(ComingSoonManager::Instance.Get(), &manager) << "set when it wakes";
    manager.ShowComingSoonPopUp();
    EXPECT_EQ(manager._popup.Get(), Instance(0));
    EXPECT_TRUE(Instance(0)->IsVisible());
    Frames(20);
    EXPECT_TRUE(views->PressPopupButton("ComingSoonPopUp", 0));
    // Leaves time for the hide to finish and the popup to be destroyed, after which its handle
    // reads null.
    Frames(20);
    EXPECT_EQ(Instance(0), nullptr) << "hidden and gone";
}

TEST_F(PopupsTest, TheBetaPopupIsShownUntilItIsDismissedOnce) {
    AddTemplate("BetaTestPopUp", 0, 1);
    ComingSoonManager& manager = canvas->AddComponent<ComingSoonManager>();
    int dismissed = 0;
    auto subscription = ComingSoonManager::BetaPopupDismissed.Subscribe([&] { ++dismissed; });

    manager.ShowBetaTestPopup();
    ASSERT_EQ(views->Popups().size(), 1u);
    // The key is written on dismissal and not on showing, so a popup that was never dismissed can
    // come up again.
    EXPECT_FALSE(settings->HasKey("betaPopupLastShown")) << "shown is not dismissed";
    Frames(20);
    EXPECT_TRUE(views->PressPopupButton("BetaTestPopUp", 0));
    EXPECT_TRUE(Record(0).hidden);
    EXPECT_EQ(dismissed, 1);
    // An exact text can be expected here only because the test run supplies the date instead of
    // the real clock.
    EXPECT_EQ(settings->GetString("betaPopupLastShown"), "1/1/2026 12:00:00 AM");

    manager.ShowBetaTestPopup();
    EXPECT_EQ(views->Popups().size(), 1u) << "never again once dismissed";
}

TEST_F(PopupsTest, TheBetaPopupStaysAwayInALaterRun) {
    // The template is there on purpose: without it the popup list would stay empty for a different
    // reason.
    AddTemplate("BetaTestPopUp", 0, 1);
    settings->SetString("betaPopupLastShown", "not a date");
    canvas->AddComponent<ComingSoonManager>().ShowBetaTestPopup();
    EXPECT_TRUE(views->Popups().empty()) << "only the presence of the stored text counts";
}

}  // namespace
}  // namespace vellora
