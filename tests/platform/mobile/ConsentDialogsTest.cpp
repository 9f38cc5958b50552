/*
 * Shows consent dialogs and native alerts through their shared services, with a lambda standing as
 * the view. Show queues a showing, the presenter receives its content and a reply object on the
 * next frame, and what the reply is told reaches the dialog's subscribers one frame later.
 * Scripted answers can replace the view. The fixture writes every event into one list, so the
 * order across the different events can be checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "platform/mobile/ConsentDialogs.h"
#include "platform/mobile/NativeAlert.h"

namespace platform {
namespace {

// What the dialog's events brought, in order.
struct Heard {
    std::vector<std::string> events;
    // Holds the states of the latest completion or dismissal; single toggle events do not touch
    // it.
    ConsentToggleStates states;
};

class ConsentDialogsTest : public testsupport::EngineTest {
protected:
    // In this dialog ads starts on and stats starts off. The expected states further down depend
    // on those two values.
    ConsentDialogsTest() {
        dialog->SetTitle("Consent");
        dialog->AppendText("Please");
        dialog->AppendToggle({"ads", "Ads", "on", "off", true, true});
        dialog->AppendToggle({"stats", "Stats", "always", "always", false, false});
        dialog->AppendButton({"1", "Submit", {}, {}});
        subscriptions.push_back(dialog->Completed.Subscribe([this](const std::string& button, const ConsentToggleStates& s) {
            heard.events.push_back("completed " + button);
            heard.states = s;
        }));
        subscriptions.push_back(dialog->Dismissed.Subscribe([this](const ConsentToggleStates& s) {
            heard.events.push_back("dismissed");
            heard.states = s;
        }));
        subscriptions.push_back(dialog->ToggleStateUpdated.Subscribe([this](const std::string& id, bool on) {
            heard.events.push_back(id + (on ? " on" : " off"));
        }));
    }

    ConsentDialogs& Dialogs() { return ConsentDialogs::Current(); }

    std::shared_ptr<ConsentDialog> dialog = std::make_shared<ConsentDialog>();
    Heard heard;
    // Declared last and so destroyed first, before heard, which the subscribed handlers write to.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(ConsentDialogsTest, TheViewGetsTheShowingAFrameLaterAndItsFirstAnswerArrivesAtTheNextDrain) {
    std::optional<ConsentDialogReply> reply;
    ConsentDialogContent presented;
    // Content and reply are copied out of the presenter, so the test can answer long after the
    // presenter call has returned.
    Dialogs().SetPresenter([&](const ConsentDialogContent& content, const ConsentDialogReply& given) {
        presented = content;
        reply = given;
    });
    // Changed before Show, so the showing already carries stats as on, although it starts off.
    dialog->SetToggleIsOn("stats", true);
    dialog->Show(false);
    EXPECT_FALSE(reply);
    Frames(1);
    ASSERT_TRUE(reply);
    EXPECT_EQ(presented.title, "Consent");
    EXPECT_EQ(presented.InitialStates(), (ConsentToggleStates{{"ads", true}, {"stats", true}}));
    ASSERT_EQ(Dialogs().Shown().size(), 1u);
    EXPECT_FALSE(Dialogs().Shown()[0].dismissible);
    EXPECT_EQ(Dialogs().Control().CallsOf("ShowConsentDialog")[0].arguments,
              (std::vector<std::string>{"Consent", "not dismissible"}));

    testsupport::LogCapture logs;
    // Of these five replies two count: the flip of ads and the first completion. The states
    // delivered are those of that completion, ads off and stats on, not those of the refused
    // dismissal or the second answer.
    reply->ToggleChanged("ads", false);
    reply->Dismiss({{"ads", false}});  // refused: this showing may not be dismissed
    EXPECT_TRUE(logs.Contains("not dismissible"));
    reply->Complete("1", {{"ads", false}, {"stats", true}});
    reply->Complete("1", {{"ads", true}});  // a second answer counts for nothing
    reply->ToggleChanged("stats", false);   // nor does a flip after the answer
    // The reply does not call the subscribers directly; their events wait for the next frame.
    EXPECT_TRUE(heard.events.empty());
    Frames(1);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"ads off", "completed 1"}));
    EXPECT_EQ(heard.states, (ConsentToggleStates{{"ads", false}, {"stats", true}}));
}

TEST_F(ConsentDialogsTest, ScriptedAnswersChangeOnlyTheTogglesTheyName) {
    // Scripted answers are used up in the order given: the first Show is dismissed and the second
    // is completed.
    Dialogs().ScriptDismissal({{"stats", true}});
    Dialogs().ScriptCompletion("1", {{"ads", false}});
    dialog->Show(true);
    // Two frames cover the same path as with a view: one until the showing, one until its events
    // arrive.
    Frames(2);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"dismissed"}));
    // The script names only stats, so ads keeps its starting value of true.
    EXPECT_EQ(heard.states, (ConsentToggleStates{{"ads", true}, {"stats", true}}));

    dialog->Show(true);
    Frames(2);
    EXPECT_EQ(heard.events.back(), "completed 1");
    // stats is off again although the first showing ended with it on. An answer does not alter the
    // dialog, so each showing starts from the dialog's own values.
    EXPECT_EQ(heard.states, (ConsentToggleStates{{"ads", false}, {"stats", false}}));
}

TEST_F(ConsentDialogsTest, WithoutAViewOrWithItsDialogGoneNothingAnswers) {
    testsupport::LogCapture logs;
    dialog->Show(true);
    Frames(2);
    EXPECT_TRUE(logs.Contains("no view"));
    EXPECT_TRUE(heard.events.empty());

    std::optional<ConsentDialogReply> reply;
    Dialogs().SetPresenter([&](const ConsentDialogContent&, const ConsentDialogReply& given) { reply = given; });
    dialog->Show(true);
    Frames(1);
    ASSERT_TRUE(reply);
    // The copied reply outlives the dialog here, so dismissing through it must cope with the
    // dialog being gone.
    subscriptions.clear();
    dialog.reset();
    reply->Dismiss({});
    Frames(1);  // nobody left to hear it, and nothing breaks
    EXPECT_TRUE(heard.events.empty());
}

TEST_F(ConsentDialogsTest, AnAlertReachesItsViewAtTheNextDrainAndIsRecordedEitherWay) {
    auto& alerts = NativeAlert::Current();
    {
        // The capture ends with this block, so it covers the first alert alone.
        testsupport::LogCapture logs;
        alerts.ShowAlert("Unseen", "no view yet");
        EXPECT_TRUE(logs.Contains("no view"));
    }
    std::vector<NativeAlert::Alert> drawn;
    alerts.SetPresenter([&](const NativeAlert::Alert& alert) { drawn.push_back(alert); });
    alerts.ShowAlert("Consent Updated", "later");
    EXPECT_TRUE(drawn.empty());
    Frames(1);
    // The alert raised before the presenter was set is not drawn afterwards. It is still in the
    // record, which makes the count below 2.
    EXPECT_EQ(drawn, (std::vector<NativeAlert::Alert>{{"Consent Updated", "later"}}));
    EXPECT_EQ(alerts.Shown().size(), 2u);
}

}  // namespace
}  // namespace platform
