/*
 * Runs the consent dialog from its showing to the applied result, with scripted answers in place
 * of a player. A test scripts a completion or a dismissal, shows the dialog, settles, and then
 * compares the stored record with what the answer set elsewhere, such as the player's cloud
 * record, ad mediation, module consents, analytics and push notifications. The script has to be
 * set before the dialog is shown. Toggles that a script does not name stay as they opened.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "account/privacy/PrivacyManager.h"
#include "core/OnlineServicesFixture.h"
#include "core/save/PlayerCloudDataManager.h"
#include "platform/ads/AdMediation.h"
#include "platform/mobile/ConsentDialogs.h"
#include "platform/mobile/MobileServicesRuntime.h"
#include "platform/mobile/ModuleConsents.h"
#include "platform/mobile/NativeAlert.h"
#include "platform/settings/Settings.h"
#include "shell/analytics/QAnalyticsProjectSetting.h"

namespace vellora {
namespace {

using platform::ConsentModule;
using platform::ConsentStatus;

class PrivacyManagerTest : public testsupport::OnlineServicesTest {
protected:
    // Social is started before each test body, because an answer is also passed on to it as the
    // push notification setting.
    PrivacyManagerTest() { StartedSocial(); }

    // Shows the dialog with a follow-up that counts its runs, and lets the scripted answer arrive.
    void ShowAndAnswer(bool dismissible = true) {
        // The follow-up captures the fixture and adds to its counter, so a test can tell one run
        // from none or from two.
        PrivacyManager::Instance().ShowConsentDialog(dismissible, [this] { ++followUps; });
        Settle();
    }
    // Returns the raw text, so the checks of what was stored do not lean on the code that parses
    // it.
    static std::string Stored() { return platform::Settings::Current().GetString(AppConsent::StorageKey); }
    static platform::ConsentDialogs& Dialogs() { return platform::ConsentDialogs::Current(); }
    // How each toggle opened at the last showing.
    static platform::ConsentToggleStates Opened() { return Dialogs().Shown().back().content.InitialStates(); }
    // The states expected at opening when there is no usable stored record, and also a full answer
    // for a test that replies by hand.
    static platform::ConsentToggleStates AllOn() {
        return {{PrivacyManager::AdsToggleId, true},
                {PrivacyManager::NotifsToggleId, true},
                {PrivacyManager::AnalyticsToggleId, true},
                {PrivacyManager::personalizedGameExperienceToggleID, true}};
    }

    int followUps = 0;
};

TEST_F(PrivacyManagerTest, TheDialogHoldsTheFixedTextsTheConfiguredAddressesAndOneSubmitButton) {
    scope.Configure({{PrivacyManager::PrivacyPolicyUrlKey, "https://maker.test/privacy"},
                     {PrivacyManager::AdNetworksKey, "Network A (https://a.test/policy)"}});
    Dialogs().ScriptCompletion(PrivacyManager::AcceptButtonId);
    ShowAndAnswer(false);
    ASSERT_EQ(Dialogs().Shown().size(), 1u);
    const auto& shown = Dialogs().Shown()[0];
    EXPECT_FALSE(shown.dismissible);
    const auto& content = shown.content;
    EXPECT_EQ(content.title, "Data Privacy Consent");
    ASSERT_EQ(content.texts.size(), 3u);
    EXPECT_EQ(content.texts[0], PrivacyManager::FirstParagraph);
    // The configured address ends up in the brackets at the end of the second paragraph; the first
    // and the third are compared with plain constants.
    EXPECT_EQ(content.texts[1],
              "Collection and processing of this information is in adherence with our Privacy Policy which we "
              "encourage you to go through carefully. The same can be viewed at (https://maker.test/privacy).");
    EXPECT_EQ(content.texts[2], PrivacyManager::ThirdParagraph);

    // The ids are written out instead of taken from the constants, because answers are keyed by
    // them; a changed constant fails here. The order of the toggles is checked too.
    const struct {
        const char* id;
        const char* title;
        bool follows;
    } toggles[] = {{"TG817130496", "Advertising", true},
                   {"TG2003953664", "Notifications", false},
                   {"TG1970496512", "Analytics", true},
                   {"TG1721158656", "Personalized Game Experiences", false}};
    ASSERT_EQ(content.toggles.size(), std::size(toggles));
    for (std::size_t i = 0; i < std::size(toggles); ++i) {
        EXPECT_EQ(content.toggles[i].id, toggles[i].id);
        EXPECT_EQ(content.toggles[i].title, toggles[i].title);
        EXPECT_EQ(content.toggles[i].descriptionFollowsToggle, toggles[i].follows);
        // No record is stored yet, so each toggle opens switched on.
        EXPECT_TRUE(content.toggles[i].isOn);
    }
    // The configured networks come last in the text for advertising switched on, so only the end
    // is compared.
    EXPECT_TRUE(content.toggles[0].onDescription.ends_with("You can read their policies here: Network A "
                                                           "(https://a.test/policy)"));
    ASSERT_EQ(content.buttons.size(), 1u);
    EXPECT_EQ(content.buttons[0].id, "1");
    EXPECT_EQ(content.buttons[0].title, "Submit");
    EXPECT_EQ(content.buttons[0].titleColor, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(content.buttons[0].backgroundColor, (engine::Color{0.25882354f, 0.7019608f, 1.0f, 1.0f}));
}

TEST_F(PrivacyManagerTest, SubmittingWithAdvertisingOffAppliesEveryToggleAndStoresTheRecord) {
    // Only advertising is named, so the other three stay on as they opened. A toggle that is off
    // is stored as Revoked, 2, and not as Unknown, 0, which gives 2, 1, 1, 1 in the record below.
    Dialogs().ScriptCompletion(PrivacyManager::AcceptButtonId, {{PrivacyManager::AdsToggleId, false}});
    ShowAndAnswer();

    EXPECT_EQ(Stored(),
              R"({"advertisingConsent":2,"notificationConsent":1,"analyticConsent":1,"personalizedGameExperienceConsent":1})");
    auto& record = PlayerCloudDataManager::Instance();
    EXPECT_FALSE(record.CollectAdsAnalytics());
    EXPECT_TRUE(record.ShowNotification());
    EXPECT_TRUE(record.CollectUserAnalytics());
    EXPECT_TRUE(record.GameTunePrivacyConsent());
    EXPECT_EQ(platform::AdMediation::Current().GDPRConsent(), false);
    EXPECT_EQ(platform::ModuleConsents::Current().DataPrivacyConsent(ConsentModule::Advertising),
              ConsentStatus::Revoked);
    EXPECT_EQ(platform::ModuleConsents::Current().DataPrivacyConsent(ConsentModule::Notification),
              ConsentStatus::Granted);
    EXPECT_TRUE(QAnalyticsProjectSetting::UseAnalytics());
    auto pushes = SocialCalls("SetPushNotificationsEnabled");
    // Exactly one call is expected; a second one would mean that the answer was passed on twice.
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].arguments, (std::vector<std::string>{"true"}));
    // The run time was not initialised yet: the answer initialises it, with no alert.
    EXPECT_TRUE(platform::MobileServicesRuntime::Current().IsInitialized());
    EXPECT_TRUE(platform::NativeAlert::Current().Shown().empty());
    EXPECT_EQ(followUps, 1);
}

TEST_F(PrivacyManagerTest, ADismissedDialogAppliesAndStoresTheTogglesAsTheyStand) {
    // A dismissal carries toggle states as well and counts as an answer. Closing the dialog is no
    // refusal: the three untouched toggles are stored as 1, Granted.
    Dialogs().ScriptDismissal({{PrivacyManager::AnalyticsToggleId, false}});
    ShowAndAnswer();
    // The follow-up runs after a dismissal too, so whatever waits for the dialog goes on when the
    // player closes it without submitting.
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(Stored(),
              R"({"advertisingConsent":1,"notificationConsent":1,"analyticConsent":2,"personalizedGameExperienceConsent":1})");
    EXPECT_FALSE(PlayerCloudDataManager::Instance().CollectUserAnalytics());
    EXPECT_FALSE(QAnalyticsProjectSetting::UseAnalytics());
    EXPECT_EQ(platform::AdMediation::Current().GDPRConsent(), true);
}

TEST_F(PrivacyManagerTest, AReopenedDialogStartsAtTheStoredChoicesAndEndsWithTheUpdateAlert) {
    // The first round stores 2, 2, 1, 1, which the second showing has to start from.
    Dialogs().ScriptCompletion(PrivacyManager::AcceptButtonId,
                               {{PrivacyManager::AdsToggleId, false}, {PrivacyManager::NotifsToggleId, false}});
    ShowAndAnswer();
    EXPECT_EQ(Opened(), AllOn());

    // From the settings: the run time is initialised by now, and the dialog opens as the player left it.
    Dialogs().ScriptCompletion(PrivacyManager::AcceptButtonId, {{PrivacyManager::AdsToggleId, true}});
    // A null follow-up is accepted. The counter still standing at 1 in the end shows that the
    // first showing's follow-up is not run again.
    PrivacyManager::Instance().ShowConsentDialog(true, nullptr);
    Settle();
    // Opened() gives the states before the answer, so advertising is still expected off here,
    // although the answer turned it on and the record below has it as 1.
    auto expected = AllOn();
    expected[PrivacyManager::NotifsToggleId] = false;
    expected[PrivacyManager::AdsToggleId] = false;
    EXPECT_EQ(Opened(), expected);
    EXPECT_EQ(Stored(),
              R"({"advertisingConsent":1,"notificationConsent":2,"analyticConsent":1,"personalizedGameExperienceConsent":1})");
    // Two answers but one alert: the first answer found the run time not yet initialised and
    // initialised it, so only the second leads to the alert.
    ASSERT_EQ(platform::NativeAlert::Current().Shown().size(), 1u);
    EXPECT_EQ(platform::NativeAlert::Current().Shown()[0].title, "Consent Updated");
    EXPECT_EQ(platform::NativeAlert::Current().Shown()[0].message,
              "You've updated your data privacy consent. Since the initialization process has already completed, "
              "all changes will take effect in the next app launch.");
    EXPECT_EQ(followUps, 1);
}

TEST_F(PrivacyManagerTest, OnlyTheLastFollowUpRunsAndOnlyOnce) {
    std::optional<platform::ConsentDialogReply> reply;
    // This presenter only keeps the reply and answers nothing, so both calls below are made before
    // any answer is given. If it is called again, the later reply replaces the earlier one.
    Dialogs().SetPresenter([&](const platform::ConsentDialogContent&, const platform::ConsentDialogReply& r) {
        reply = r;
    });
    std::vector<std::string> ran;
    PrivacyManager::Instance().ShowConsentDialog(true, [&] { ran.push_back("start-up"); });
    PrivacyManager::Instance().ShowConsentDialog(true, [&] { ran.push_back("settings"); });
    Settle();
    ASSERT_TRUE(reply);
    // Answered by hand after both calls, so a single completion has to decide which follow-up
    // runs.
    reply->Complete(PrivacyManager::AcceptButtonId, AllOn());
    Settle();
    // The second call's follow-up replaced the first one, which is dropped and not queued behind
    // it.
    EXPECT_EQ(ran, (std::vector<std::string>{"settings"}));
}

TEST_F(PrivacyManagerTest, AMalformedStoredRecordOpensTheDialogAsIfThereWereNone) {
    // Three valid refusals and a 7 that is out of range. The record is rejected as a whole: if the
    // three good members were kept, their toggles would open off.
    platform::Settings::Current().SetString(
        AppConsent::StorageKey,
        R"({"advertisingConsent":2,"notificationConsent":2,"analyticConsent":2,"personalizedGameExperienceConsent":7})");
    // Capturing starts before the dialog is shown, because the stored record is read on the way to
    // showing it.
    testsupport::LogCapture logs;
    Dialogs().ScriptCompletion(PrivacyManager::AcceptButtonId);
    ShowAndAnswer();
    EXPECT_TRUE(logs.Contains("counts as no consent"));
    EXPECT_EQ(Opened(), AllOn());
    // The submitted answer overwrites the malformed text with a complete record, so the next
    // reading no longer meets it.
    EXPECT_EQ(Stored(),
              R"({"advertisingConsent":1,"notificationConsent":1,"analyticConsent":1,"personalizedGameExperienceConsent":1})");
}

}  // namespace
}  // namespace vellora
