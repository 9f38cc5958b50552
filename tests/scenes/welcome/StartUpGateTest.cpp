/*
 * Checks what the gate does when the welcome scene starts: which view comes first, when the client
 * is refused, and how failures of the configuration, the backend or the routing reach the player.
 * Two parameterized suites cover the routes and the version limits, and single tests cover the
 * rest. Device values, accounts and remote configuration are prepared before the scene loads,
 * because the gate acts on them during the start. Results come from the recorded view calls and
 * popups, the analytics events, the mixer and the quit counter.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WelcomeFixture.h"
#include "account/gate/AuthenticationHelper.h"
#include "account/gate/VLSplashScreenManager.h"
#include "core/services/BeamableManager.h"
#include "core/services/GetSocialManager.h"
#include "platform/backend/LocalBackendService.h"
#include "platform/audio/AudioMixer.h"
#include "shell/analytics/ANALYTICS_EVENTS.h"
#include "shell/tutorial/TutorialController.h"

namespace {

using vellora::ANALYTICS_EVENTS;
using vellora::AuthenticationHelper;
using vellora::GetSocialManager;
using vellora::TutorialController;
using vellora::VLSplashScreenManager;

// How far the account has come before the start: Guest never signs in, SignedIn has an account but
// no onboarding properties, and Onboarded has both.
enum class Account { Guest, SignedIn, Onboarded };

// One starting state with the outcome expected from it. The version is used for Onboarded rows
// only, so the other rows leave it empty.
struct Route {
    const char* name;
    Account account;
    int genderChosen;     // stored "genderSelectionComplete"
    int skipReminder;     // stored "showAnonymousWarning"
    const char* version;  // the profile's "onboarding_version"
    const char* shown;    // the view the player sees first
    // True if the sync view is asked to show at least once.
    bool cloudLoad;
    // The expected GenderSelectedBool after the start; the fixture resets it to false, so true has
    // to come from the gate.
    bool genderKnown;
    bool paused;
};

class StartUpRoutingTest : public testsupport::WelcomeTest, public ::testing::WithParamInterface<Route> {};

// Where the gate sends a player, by what the device and the social profile hold.
TEST_P(StartUpRoutingTest, SendsThePlayerOn) {
    const Route& route = GetParam();
    Stored().SetInt("genderSelectionComplete", route.genderChosen);
    Stored().SetInt("showAnonymousWarning", route.skipReminder);
    // Onboarding properties belong to a signed-in profile, so both account kinds sign in first.
    // All of this comes before Start(), which makes the gate choose.
    if (route.account != Account::Guest) SignIn();
    if (route.account == Account::Onboarded) Onboarded(route.version);

    Start();

    // Counts requests to show and not current visibility, so a view that was already replaced
    // within the second still counts, and one shown twice fails.
    EXPECT_EQ(Shows(route.shown), 1);
    EXPECT_EQ(Shows("CloudDataSyncPanel") > 0, route.cloudLoad);
    EXPECT_EQ(VLSplashScreenManager::GenderSelectedBool, route.genderKnown);
    EXPECT_EQ(TutorialController::IsTutorialPaused(), route.paused);
    if (route.account == Account::Onboarded) {
        // An old onboarding is finished again, which writes the current version.
        EXPECT_EQ(GetSocialManager::Instance().GetPrivateProperty("onboarding_version"), "5");
    }
    // Of the rows below only NewGuest meets both conditions; that is the one start with a tutorial
    // running and its event sent.
    const bool newGuest = route.account == Account::Guest && route.genderChosen == 0;
    EXPECT_EQ(Sent(ANALYTICS_EVENTS::TUTORIAL_BEGIN), newGuest ? 1 : 0);
    auto* tutorials = TutorialController::Instance();
    ASSERT_NE(tutorials, nullptr);
    EXPECT_EQ(tutorials->CurrentTutorial() != nullptr, newGuest);
}

// Version "5" loads the cloud with tutorials running, while "4" and the unreadable "x" both load
// it with tutorials paused, so unreadable text is handled like an old version. The row names
// become part of the test names, so keep them unique and to letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Routes, StartUpRoutingTest,
    ::testing::Values(
        Route{"NewGuest", Account::Guest, 0, 0, "", "GenderSelectionPanel", false, false, false},
        Route{"GuestShownTheReminder", Account::Guest, 1, 0, "", "AnonymousReminderPanel", false, true, false},
        Route{"GuestWithTheReminderOff", Account::Guest, 1, 1, "", "CloudDataSyncPanel", true, true, false},
        Route{"Onboarded", Account::Onboarded, 0, 0, "5", "CloudDataSyncPanel", true, true, false},
        Route{"OldOnboarding", Account::Onboarded, 0, 0, "4", "CloudDataSyncPanel", true, true, true},
        Route{"UnreadableOnboardingVersion", Account::Onboarded, 0, 0, "x", "CloudDataSyncPanel", true, true, true},
        Route{"NeverOnboarded", Account::SignedIn, 0, 0, "", "GenderSelectionPanel", false, false, false}),
    [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.name); });

class StartUpGateTest : public testsupport::WelcomeTest {};

TEST_F(StartUpGateTest, ANewGuestOnADeviceThatSentTheTutorialBeginGetsTheTutorialButNoSecondEvent) {
    // Marks the event as already sent from this device. It holds back only the event: the tutorial
    // itself must still start.
    Stored().SetInt("TUTORIAL_BEGIN", 1);
    Start();
    EXPECT_TRUE(Visible("GenderSelectionPanel"));
    EXPECT_EQ(Sent(ANALYTICS_EVENTS::TUTORIAL_BEGIN), 0);
    EXPECT_NE(TutorialController::Instance()->CurrentTutorial(), nullptr);
    // The new guest's gender view plays the music a little lower.
    EXPECT_EQ(platform::AudioMixer::Current().GetFloat("MusicVolume"), -5.0f);
}

TEST_F(StartUpGateTest, TheStoredVolumesReachTheMixerAtLaunch) {
    Stored().SetFloat("MusicVolumeLevel", -12.5f);
    Stored().SetFloat("SFXVolumeLevel", -3.0f);
    Stored().SetInt("genderSelectionComplete", 1);  // a returning guest: the gate leaves the music as stored
    Start(0.1);
    // Exact comparison works because -12.5 and -3 have exact binary forms.
    EXPECT_EQ(platform::AudioMixer::Current().GetFloat("MusicVolume"), -12.5f);
    EXPECT_EQ(platform::AudioMixer::Current().GetFloat("SFXVolume"), -3.0f);
}

struct VersionCase {
    const char* name;
    const char* config;
    bool refused;
};

class StartUpVersionTest : public testsupport::WelcomeTest, public ::testing::WithParamInterface<VersionCase> {};

// The client is 1.0.0, which reads 100.
TEST_P(StartUpVersionTest, AClientBelowTheMinimumSeesTheUpdatePopupAndNothingElse) {
    RemoteConfig(GetParam().config);
    Start(3.0);
    const bool refused = GetParam().refused;
    EXPECT_EQ(Popups(), refused ? std::vector<std::string>{"ForceUpdatePopUp"} : std::vector<std::string>{});
    // Nothing is stored on this device, so a client that is let through is a new guest and reaches
    // the gender view once.
    EXPECT_EQ(Shows("GenderSelectionPanel"), refused ? 0 : 1);
    if (refused) {
        // Pressing the button must not let the refused client in, so the count of gender views is
        // read again afterwards.
        ASSERT_TRUE(Views().PressPopupButton("ForceUpdatePopUp", 0));
        Seconds(0.5);
        EXPECT_EQ(Shows("GenderSelectionPanel"), 0);
    }
}

// The limit is inclusive: with the client at 100, a minimum of 100 passes and 101 is refused. A
// missing or non-numeric minimum counts as no minimum.
INSTANTIATE_TEST_SUITE_P(Versions, StartUpVersionTest,
                         ::testing::Values(VersionCase{"NoMinimum", "{}", false},
                                           VersionCase{"TheSameVersion", R"({"min_android_client": 100})", false},
                                           VersionCase{"ANonNumber", R"({"min_android_client": "abc"})", false},
                                           VersionCase{"ANewerVersion", R"({"min_android_client": 101})", true}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                             return std::string(info.param.name);
                         });

// A first run that finds neither the configuration service nor a copy of its values.
TEST_F(StartUpGateTest, DefaultsOnlyWarnOnceAndRetryGoesOnOnceWhicheverAnswerComesFirst) {
    RemoteConfig("not json");
    Start(1.0);
    EXPECT_EQ(Popups(), std::vector<std::string>{"WarningMessagePopUp"});
    EXPECT_EQ(Views().Popups()[0]->labels.at(0), "Error Connecting to our servers!");
    // The service's own repeat after five seconds answers defaults again: still the one warning.
    Seconds(6.0);
    EXPECT_EQ(Popups(), std::vector<std::string>{"WarningMessagePopUp"});
    EXPECT_EQ(Shows("GenderSelectionPanel"), 0);

    // Written before the press, so that the fetch started by Retry already reads a valid
    // configuration.
    RemoteConfig("{}");
    ASSERT_TRUE(Views().PressPopupButton("WarningMessagePopUp", 0));
    Seconds(6.0);  // Retry's fetch and the service's repeat both answer
    // Two good answers arrive, but only the first may continue the start; a second pass would show
    // the view and could begin the tutorial again.
    EXPECT_EQ(Shows("GenderSelectionPanel"), 1);
    EXPECT_EQ(Sent(ANALYTICS_EVENTS::TUTORIAL_BEGIN), 1);
}

TEST_F(StartUpGateTest, ABackendThatCannotBeReachedWarnsAndEachRetryWaitsForItAgain) {
    // The backend of this device, failing its first two attempts to get ready.
    platform::LocalBackendOptions options;
    options.databaseFile = scope.DataFolder() / "services.db";
    options.deviceFolder = scope.DataFolder() / "device";
    options.passwordIterations = 1000;
    auto backend = std::make_shared<platform::LocalBackendService>(options);
    // Scripted before the service is handed over, so the gate's first wait already meets a
    // failure.
    backend->Control().FailNext("WhenReady", 3, "unreachable", 503);
    vellora::BeamableManager::Instance().SetService(backend);

    Start(1.0);
    EXPECT_EQ(Shows("GenderSelectionPanel"), 0);
    std::size_t retries = 0;
    // The limit of five ends the loop if the gate never gets through; the checks after it then
    // fail instead of the test hanging.
    while (Shows("GenderSelectionPanel") == 0 && retries < 5) {
        ASSERT_TRUE(Views().PressPopupButton("WarningMessagePopUp", 0));
        Seconds(1.0);
        ++retries;
    }
    EXPECT_GE(retries, 2u);
    EXPECT_EQ(Shows("GenderSelectionPanel"), 1);
    // One warning for each failed attempt, none once the backend answered.
    ASSERT_EQ(Views().Popups().size(), retries);
    for (const auto& popup : Views().Popups()) EXPECT_EQ(popup->labels.at(0), "Error Connecting to our servers!");
}

TEST_F(StartUpGateTest, AFailureInTheRoutingOffersQuit) {
    // A scene without the gender tutorial cannot route a new guest.
    engine->Scenes().LoadScene(vellora::SceneRegistry::FirstScene());
    // The scene is loaded without Start() because Start() would run game time, and the gate would
    // route the guest before this field is cleared.
    VLSplashScreenManager::Instance()->genderSelectionTutorial = nullptr;
    Seconds(1.0);
    EXPECT_EQ(Popups(), std::vector<std::string>{"WarningMessagePopUp"});
    EXPECT_EQ(Views().Popups()[0]->labels.at(0), "Something went wrong!");
    ASSERT_TRUE(Views().PressPopupButton("WarningMessagePopUp", 0));
    Seconds(0.5);
    // The fixture replaces QuitApplication with a counter, so the quit is observed without ending
    // the test process.
    EXPECT_EQ(quits, 1);
}

}  // namespace
