/*
 * Drives the path from the welcome screen to the main menu for guests and signed-in players, and
 * checks what each step writes to the player record, the device settings and the social profile.
 * Most tests store device values or script the region and backend first, then call Start() and let
 * game time run, because the steps finish over several frames. Others call one
 * AuthenticationHelper operation or raise one signal directly to isolate that step. Results are
 * read from the active scene, the views, the popups and the recorded backend calls.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "WelcomeFixture.h"
#include "account/gate/AuthenticationHelper.h"
#include "account/gate/VLSplashScreenManager.h"
#include "core/save/PlayerCloudDataManager.h"
#include "core/services/GetSocialManager.h"
#include "platform/mobile/ConsentDialogs.h"
#include "posting/queue/PostQueueManager.h"
#include "shell/analytics/ANALYTICS_EVENTS.h"
#include "shell/tutorial/TutorialController.h"
#include "scenes/boot/GameDataAssets.h"

namespace {

using vellora::AuthenticationHelper;
using vellora::GameDataAssets;
using vellora::GetSocialManager;
using vellora::PlayerCloudDataManager;
using vellora::VLPlayerData;
using vellora::VLSplashScreenManager;

// A returning guest who switched the guest reminder off goes straight to the cloud load.
class SignInCoordinatorTest : public testsupport::WelcomeTest {
protected:
    // Tests that need another route overwrite one of these before Start(): the onboarding test
    // sets the first back to 0, the view test the second.
    SignInCoordinatorTest() {
        Stored().SetInt("genderSelectionComplete", 1);
        Stored().SetInt("showAnonymousWarning", 1);
    }

    VLPlayerData& Player() { return GameDataAssets::PlayerData(); }
    std::string ActiveScene() { return engine->Scenes().ActiveScene()->Name(); }
    // Backend() runs the gateway's Init and half a second of game time, so each query here also
    // moves the game on a little.
    std::vector<platform::CallRecord> BackendCalls(const std::string& operation) {
        return Backend().Control().CallsOf(operation);
    }
    platform::ConsentDialogs& Consent() { return platform::ConsentDialogs::Current(); }
};

TEST_F(SignInCoordinatorTest, AFirstRunOutsideTheAreaStampsTheRecordAndOpensTheMainMenuWithoutAsking) {
    // Must be set before Start(), since the consent step reads the region on the way to the menu.
    // The next test leaves it unset and gets the dialog instead.
    scope.Configure({{"mobile.region_status", "NotInEEA"}});
    Start(6.0);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_FALSE(Player().FirstLoginDate().empty());
    EXPECT_TRUE(Player().ShowNotification());
    EXPECT_TRUE(Player().CollectAdsAnalytics());
    EXPECT_TRUE(Player().CollectUserAnalytics());
    EXPECT_TRUE(Player().GameTunePrivacyConsent());
    EXPECT_TRUE(Consent().Shown().empty());
    // Asked again at the next start.
    EXPECT_FALSE(Player().PrivacyConsentShown());
    // An empty cloud: saving starts, nothing is downloaded.
    EXPECT_EQ(BackendCalls("StartCloudSaving").size(), 1u);
    EXPECT_TRUE(BackendCalls("ReinitializeCloudSaving").empty());
}

TEST_F(SignInCoordinatorTest, WhereTheRegionCannotBeToldTheDismissibleConsentDialogComesFirst) {
    Start(6.0);
    // The dialog has no scripted answer yet, so the game waits in the welcome scene.
    EXPECT_EQ(ActiveScene(), "Welcome");
    ASSERT_EQ(Consent().Shown().size(), 1u);
    EXPECT_TRUE(Consent().Shown()[0].dismissible);

    // Shown and dismissed: not again, and the game goes on.
    Consent().ScriptDismissal();
    // Enters the step after the cloud load again, without restarting the scene; the dismissal
    // scripted just before answers the dialog this time.
    AuthenticationHelper::LoadNextLevel(Player());
    Seconds(5.0);
    EXPECT_TRUE(Player().PrivacyConsentShown());
    EXPECT_EQ(ActiveScene(), "MainMenu");
    // The list still holds the dialog of the first start, so the second pass added exactly one: 1
    // + 1 = 2.
    EXPECT_EQ(Consent().Shown().size(), 2u);
}

TEST_F(SignInCoordinatorTest, AStampedRecordThatSawTheDialogIsNeitherStampedNorAskedAgain) {
    Player().FirstLoginDate("2026-01-02T03:04:05Z");
    Player().PrivacyConsentShown(true);
    // Works as a probe: the first-run test shows that stamping leaves notifications on, so a value
    // that stays false means the stamping step was skipped.
    Player().ShowNotification(false);
    AuthenticationHelper::LoadNextLevel(Player());
    EXPECT_EQ(Player().FirstLoginDate(), "2026-01-02T03:04:05Z");
    EXPECT_FALSE(Player().ShowNotification());
    EXPECT_TRUE(Consent().Shown().empty());
}

TEST_F(SignInCoordinatorTest, ACloudThatCannotBeAskedIsNeverTakenForAnEmptyOne) {
    scope.Configure({{"mobile.region_status", "NotInEEA"}});
    // Only one manifest request fails, so the first attempt ends in the warning and the retry
    // below can succeed.
    Backend().Control().FailNext("EnsureRemoteManifest", 1, "unreachable", 503);
    Start(3.0);
    EXPECT_EQ(Popups(), std::vector<std::string>{"WarningMessagePopUp"});
    // Neither a stamp nor a start of saving may follow the failure: both belong to a cloud known
    // to be empty, and this one might hold a save.
    EXPECT_TRUE(Player().FirstLoginDate().empty());
    EXPECT_TRUE(BackendCalls("StartCloudSaving").empty());

    ASSERT_TRUE(Views().PressPopupButton("WarningMessagePopUp", 0));
    Seconds(6.0);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_FALSE(Player().FirstLoginDate().empty());
}

TEST_F(SignInCoordinatorTest, ACloudHoldingTheSaveIsDownloadedBeforeTheRecordIsRead) {
    scope.Configure({{"mobile.region_status", "NotInEEA"}});
    Start(6.0);
    // Copied as a string, so that reloading the record cannot change the value it is compared with
    // at the end.
    const std::string firstLogin = Player().FirstLoginDate();
    // The record is written and its folder mirrored; the welcome screen's next start finds it in the cloud.
    PlayerCloudDataManager::Instance().SaveNow();
    // The clock moves on and the game then runs for a second, so that the mirroring is done before
    // the second start looks at the cloud.
    clock->AdvanceSeconds(15.0);
    Seconds(1.0);
    Start(6.0);
    EXPECT_EQ(BackendCalls("ReinitializeCloudSaving").size(), 1u);
    // Still the one call from the first start, when the cloud was empty; the second start took the
    // download path and did not begin saving anew.
    EXPECT_EQ(BackendCalls("StartCloudSaving").size(), 1u);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(Player().FirstLoginDate(), firstLogin);
}

TEST_F(SignInCoordinatorTest, TheProfileCopyReadsOnlyFalseAndAbsenceAsUnverified) {
    Start(0.1);
    auto& social = GetSocialManager::Instance();
    const struct {
        const char* verified;  // nullptr: the property is absent
        bool expected;
    } cases[] = {{nullptr, false}, {"false", false}, {"true", true}};
    // The order matters: the absent case runs first, because nothing here removes the property
    // once a later case has set it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verified ? c.verified : "absent");
        if (c.verified) social.UpdatePublicProperty("verified", c.verified);
        Seconds(0.5);
        // No game time passes between the call and the check, so the callback has to run before
        // UpdatePlayerData returns.
        bool ran = false;
        AuthenticationHelper::UpdatePlayerData(Player(), [&ran] { ran = true; });
        EXPECT_TRUE(ran);
        EXPECT_EQ(PlayerCloudDataManager::Instance().IsVerified(), c.expected);
    }
    // A guest's profile has no bio and no avatar yet.
    EXPECT_EQ(Player().bio(), "");
    EXPECT_EQ(Player().AvatarNumber(), 0);
    EXPECT_EQ(VLPlayerData::gender(), VLPlayerData::Gender::Male);
    // The whole text must be a number: "4" gives 4, while "4a" gives 0 and not its leading digit.
    // Starting with 4 means the next case passes only if 0 is really written over it. The empty
    // callback shows that none is required.
    for (const auto& [avatar, number] : {std::pair{"4", 4}, std::pair{"4a", 0}, std::pair{"", 0}}) {
        social.UpdatePublicProperty("avatar", avatar);
        Seconds(0.5);
        AuthenticationHelper::UpdatePlayerData(Player(), {});
        EXPECT_EQ(Player().AvatarNumber(), number) << '"' << avatar << '"';
    }
}

TEST_F(SignInCoordinatorTest, AGuestFinishingOnboardingIsNamedAfterTheSocialIdAndTheGenderIsTakenOnce) {
    Stored().SetInt("genderSelectionComplete", 0);
    Start(1.0);
    ASSERT_TRUE(Visible("GenderSelectionPanel"));
    auto* gate = VLSplashScreenManager::Instance();
    // The first choice wins: were the second call accepted, the player would end as Male and the
    // stored value below would not be 1. Both calls come before any game time runs.
    gate->GenderSelected(VLPlayerData::Gender::Female);
    gate->GenderSelected(VLPlayerData::Gender::Male);  // a second tap
    Seconds(1.0);
    EXPECT_EQ(VLPlayerData::gender(), VLPlayerData::Gender::Female);
    // The fallback of -1 is no gender value here, so a missing key fails the check instead of
    // passing for a choice.
    EXPECT_EQ(Stored().GetInt("gender", -1), 1);
    EXPECT_FALSE(Visible("GenderSelectionPanel"));

    const std::string id = GetSocialManager::Instance().User().id;
    // Built with the same helper and the current social id, so the test ties the name to the id
    // without fixing its format.
    const std::string guestName = AuthenticationHelper::GuestName(id);
    EXPECT_EQ(Player().username(), guestName);
    EXPECT_EQ(Player().bio(), "Yet to explore the world!");
    EXPECT_EQ(GetSocialManager::Instance().GetPublicProperty("gender"), "Female");
    EXPECT_EQ(GetSocialManager::Instance().GetPrivateProperty("onboarding_version"), "5");
}

TEST_F(SignInCoordinatorTest, EachViewOperationShowsItsViewAndHidesTheOthers) {
    // With the reminder on, the gate stops at the reminder view. The fixture's value of 1 would
    // start the cloud load, which could change the scene while the views are being switched.
    Stored().SetInt("showAnonymousWarning", 0);
    Start(1.0);
    const std::vector<std::pair<void (*)(), const char*>> operations = {
        {AuthenticationHelper::ShowLoginPanel, "LoginPanel"},
        {AuthenticationHelper::ShowSignupPanel, "SignUpPanel"},
        {AuthenticationHelper::ShowForgotPasswordPanel, "ForgetPasswordPanel"},
        {AuthenticationHelper::ShowGenderSelectionPanel, "GenderSelectionPanel"},
        {AuthenticationHelper::ShowAnonymousReminderPanel, "AnonymousReminderPanel"},
        {AuthenticationHelper::ShowSyncPanel, "CloudDataSyncPanel"},
    };
    for (const auto& [operation, shown] : operations) {
        SCOPED_TRACE(shown);
        operation();
        Seconds(0.5);
        // Each operation is checked against all six views, so a view left over from the operation
        // before it fails here.
        for (const auto& [other, name] : operations) EXPECT_EQ(Visible(name), std::string(name) == shown) << name;
    }
}

TEST_F(SignInCoordinatorTest, LogOutForgetsTheDeviceButTheConsentAnswersAndStartsAsANewGuest) {
    Start(0.1);
    const auto before = vellora::BeamableManager::Instance().userId();
    Stored().SetInt("UseAnalytics", 0);
    Stored().SetString("EM_AppConsent", "{\"ads\":0}");
    VLSplashScreenManager::Instance()->ResetData();
    Seconds(1.0);
    EXPECT_FALSE(Stored().HasKey("genderSelectionComplete"));
    // The fallback of 1 is the opposite of the stored 0, so reading 0 proves that the key itself
    // survived the reset.
    EXPECT_EQ(Stored().GetInt("UseAnalytics", 1), 0);
    EXPECT_EQ(Stored().GetString("EM_AppConsent"), "{\"ads\":0}");
    // A changed id shows that a new guest was made, where merely clearing the settings would have
    // kept the old one.
    EXPECT_NE(vellora::BeamableManager::Instance().userId(), before);
    EXPECT_TRUE(GetSocialManager::Instance().User().anonymous);
}

TEST_F(SignInCoordinatorTest, ASocialSignInFreesTheQueueSwitchesTutorialsOffAndOnboardsTheNewPlayer) {
    using Status = vellora::PostQueueManager::QueuedPostStatus;
    // A post of the guest before waits in the first slot.
    Stored().SetInt("queuedPost0Status", static_cast<int>(Status::QUEUED));
    Stored().SetInt("queuedPost0Type", static_cast<int>(vellora::UserPostType::meme));
    // The three keys describe slot 0 together and are stored before Start(), so the queue finds
    // the post waiting when it is read below.
    Stored().SetString("queuedPost0Data", vellora::UserPost().ToJsonText());
    Start(0.1);
    auto& queue = vellora::PostQueueManager::Instance();
    // Shows that the slot is taken before the sign-in; otherwise finding it available afterwards
    // would prove nothing.
    ASSERT_NE(queue.GetQueueSlotStatus(0), Status::AVAILABLE);
    SignIn();  // a player with no onboarding yet
    EXPECT_EQ(queue.GetQueueSlotStatus(0), Status::AVAILABLE);
    EXPECT_EQ(Sent(vellora::ANALYTICS_EVENTS::LOGIN), 1);
    EXPECT_TRUE(vellora::TutorialController::IsTutorialPaused());
    // The view appears although the fixture stored the gender as chosen on this device: a sign-in
    // without onboarding has to choose again, unlike the sign-up in the next test.
    EXPECT_TRUE(Visible("GenderSelectionPanel"));
}

TEST_F(SignInCoordinatorTest, ASocialSignUpGoesOnToTheGenreViewOnceTheGenderWasChosenHere) {
    Start(0.1);
    // Raises the signal directly with no account registered, so that only the reaction to it is
    // tested.
    GetSocialManager::Instance().UserSignedUp.Invoke();
    Seconds(0.5);
    EXPECT_EQ(Sent(vellora::ANALYTICS_EVENTS::SIGN_UP), 1);
    EXPECT_TRUE(Visible("GenreSelectionPanel"));
    EXPECT_FALSE(Visible("GenderSelectionPanel"));
}

}  // namespace
