/*
 * Takes the welcome screen from launch to the player's next view through a chain of callbacks. A
 * usable configuration leads to VerifyClient, then CheckForUpdate, CheckLoginAndContinue and
 * Route, and a step that fails halts the chain or offers a retry. Route and the social sign-in
 * event meet in ContinueSignedIn, which reads the social profile to choose between the cloud load,
 * finishing onboarding and the gender view. Choices that must outlast the run sit in the stored
 * settings, while verified_ and defaultsWarningShown_ belong to the component and
 * GenderSelectedBool to the process. Log-out runs apart from this chain and clears those settings.
 */
#include "account/gate/VLSplashScreenManager.h"

#include <cctype>
#include <charconv>
#include <csignal>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "account/gate/AuthenticationHelper.h"
#include "account/gate/WelcomeViews.h"
#include "core/content/BundleManager.h"
#include "core/services/BeamableManager.h"
#include "core/services/GetSocialManager.h"
#include "core/services/Global.h"
#include "core/services/RemoteConfigManager.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/mobile/Browser.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "posting/queue/PostQueueManager.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/popups/InGameNotificationManager.h"
#include "shell/settings/RatingSettingsManager.h"
#include "shell/tutorial/TutorialController.h"

namespace vellora {

namespace {

using Gender = VLPlayerData::Gender;

platform::SettingsStore& Stored() { return platform::Settings::Current(); }

platform::Views& ViewRegistry() { return platform::Views::Current(); }

void SendEvent(ANALYTICS_EVENTS event) {
    if (QAnalyticsController* analytics = QAnalyticsController::Instance()) analytics->SendEvent(event);
}

// The onboarding version of a profile: the stored text as a decimal number, none when it is not one.
std::optional<long long> OnboardingVersionNumber(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    // std::from_chars takes no leading blank or plus sign and stops at the first character that
    // does not fit. "4" gives 4, while "4a" leaves last before end and "+4" reports an error, so
    // both give none, as does a number too large for long long.
    auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    return value;
}

// The comparison is exact: any other text, "female" included, counts as male.
Gender GenderOfProfile() {
    return GetSocialManager::Instance().GetPublicProperty("gender") == "Female" ? Gender::Female : Gender::Male;
}

}  // namespace

void VLSplashScreenManager::Awake() {
    instance = this;
}

void VLSplashScreenManager::Quit() {
    if (QuitApplication) {
        QuitApplication();
    } else {
        // The signal goes to this same process, so a SIGTERM handler, if one is installed, runs
        // before the program ends.
        std::raise(SIGTERM);
    }
}

void VLSplashScreenManager::OnDestroy() {
    // Clears the pointer only while it still names this component, so a newer gate that has
    // registered in Awake keeps its place.
    if (instance.Get() == this) instance = nullptr;
}

void VLSplashScreenManager::Start() {
    ApplyStoredVolumes();
    // Both subscriptions are made before the check for an answer that is already there, so none
    // can slip in between. Hearing the same answer twice does no harm, because verified_ lets just
    // the first one through.
    remoteConfigLoaded_ = RemoteConfigManager::RemoteConfigLoaded.Subscribe([this] { OnRemoteConfigLoaded(); });
    defaultsOnly_ = RemoteConfigManager::RemoteConfigDefaultsOnly.Subscribe([this] { OnDefaultsOnly(); });
    // The answer may have come before this screen started (the run's services fetch at once).
    if (RemoteConfigManager::Instance().remoteContentLoaded) OnRemoteConfigLoaded();
}

void VLSplashScreenManager::OnEnable() {
    GetSocialManager& social = GetSocialManager::Instance();
    userLoggedIn_ = social.UserLoggedIn.Subscribe([this] { OnUserLoggedIn(); });
    userSignedUp_ = social.UserSignedUp.Subscribe([this] { OnUserSignUp(); });
}

// The two remote configuration subscriptions are not reset here: they are made once in Start,
// while these two are made again at each OnEnable.
void VLSplashScreenManager::OnDisable() {
    userLoggedIn_.Reset();
    userSignedUp_.Reset();
}

void VLSplashScreenManager::ApplyStoredVolumes() {
    platform::AudioMixer& mixer = platform::AudioMixer::Current();
    mixer.SetFloat("MusicVolume", Stored().GetFloat(MusicVolumeLevelKey, 0.0f));
    mixer.SetFloat("SFXVolume", Stored().GetFloat(SFXVolumeLevelKey, 0.0f));
    // The level is stored as a decimal, so this integer read gives its default unless an integer was stored.
    const bool musicOff = Stored().GetInt(MusicVolumeLevelKey, 1) == 0;
    // Playlists are paused here but not resumed, whereas the scene's own music is told its state
    // either way.
    if (musicOff) platform::AudioManager::Current().PauseAllPlaylists();
    if (sceneLoaderMusic) sceneLoaderMusic->SetSilent(musicOff);
}

void VLSplashScreenManager::OnDefaultsOnly() {
    // Defaults do not matter once a usable configuration was accepted, and a warning already on
    // screen must not be stacked with a second one.
    if (verified_ || defaultsWarningShown_) return;
    defaultsWarningShown_ = true;
    InGameNotificationManager::Instance().ShowPopUp(
        AuthenticationHelper::ConnectionErrorText, AuthenticationHelper::RetryText, engine::Guard(*this, [this] {
            // Cleared before the new fetch, so that another answer of defaults only can bring the
            // warning up again, even if it arrives during the call.
            defaultsWarningShown_ = false;
            RemoteConfigManager::Instance().FetchAgain();
        }),
        false);
}

void VLSplashScreenManager::OnRemoteConfigLoaded() {
    // Once per run, whichever of several fetches answers first.
    if (verified_) return;
    verified_ = true;
    // The flag limits the hiding to a warning raised by OnDefaultsOnly; without it this would
    // close a notification that has nothing to do with the configuration.
    if (defaultsWarningShown_) {
        InGameNotificationManager::Instance().HideNotification();
        defaultsWarningShown_ = false;
    }
    VerifyClient();
}

// Builds the number digit by digit: "1.0.0" goes 1, 10, 100. The dots carry no weight, so the
// configured minimum must be written in the same digit form: 100 admits that build and 101 stops
// it.
long long VLSplashScreenManager::ClientVersion(std::string_view versionText) {
    long long version = 0;
    bool odd = false;
    for (char c : versionText) {
        if (c == '.') continue;
        // The cast is needed because std::isdigit is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            odd = true;
            continue;
        }
        // Digits beyond what the number holds are dropped (no build's version comes near).
        if (version <= (std::numeric_limits<long long>::max() - 9) / 10) version = version * 10 + (c - '0');
    }
    if (odd) engine::Log::Warning("The version text \"" + std::string(versionText) + "\" holds more than digits");
    return version;
}

void VLSplashScreenManager::VerifyClient() {
    // Without a configured minimum the default of 0 admits every client, since ClientVersion does
    // not return less than 0.
    const long long minimum = RemoteConfigManager::Instance().Config.GetInt(MinimumVersionKey, 0);
    if (ClientVersion(AppVersion) >= minimum) {
        CheckForUpdate();
        return;
    }
    // A client below the minimum goes no further, whether or not the popup is found: the content
    // check is not started from here.
    engine::Ref<platform::Popup> popup = ViewRegistry().GetPopup(ForceUpdatePopUp);
    if (!popup) {
        engine::Log::Error("No Popup Found");
        return;
    }
    popup->SetButtonActions({[] { platform::Browser::Current().OpenURL(RatingSettingsManager::GooglePlayStoreURL()); }});
    popup->Show();
}

void VLSplashScreenManager::CheckForUpdate() {
    BundleManager* bundles = BundleManager::Instance();
    // Without a bundle manager start-up halts here, as CheckLoginAndContinue is reached through
    // the content check's callback.
    if (!bundles) {
        engine::Log::Error("No content check in the welcome scene");
        return;
    }
    bundles->CheckForUpdates({}, engine::Guard(*this, [this] { CheckLoginAndContinue(); }));
}

void VLSplashScreenManager::CheckLoginAndContinue() {
    BeamableManager::Instance().Init(engine::Guard(*this, [this] { Route(); }),
                                     engine::Guard(*this, [this](const platform::BackendError& error) {
                                         engine::Log::Error("The game backend could not be reached: " +
                                                            error.message);
                                         // Retry calls this same method, so each further failure
                                         // raises the popup again and the player can try as often
                                         // as needed.
                                         InGameNotificationManager::Instance().ShowPopUp(
                                             AuthenticationHelper::ConnectionErrorText,
                                             AuthenticationHelper::RetryText,
                                             engine::Guard(*this, [this] { CheckLoginAndContinue(); }), false);
                                     }));
}

void VLSplashScreenManager::Route() {
    try {
        // Checked ahead of both branches because each of them may dereference the pointer. The
        // throw ends in the catch below, which offers the player "Quit".
        if (!playerData) throw std::logic_error("the gate has no player data");
        if (Global::IsAnonymous()) {
            if (Stored().GetInt(GenderSelectionCompleteKey, 0) != 1) {
                RouteNewGuest();
                return;
            }
            // The gender was chosen on this device before.
            GenderSelectedBool = true;
            // Zero, which is also the result when nothing is stored, brings up the reminder; any
            // other value goes straight to the cloud load.
            if (Stored().GetInt(ShowAnonymousWarningKey, 0) != 0) {
                AuthenticationHelper::LoadCloudData(*playerData);
            } else {
                AuthenticationHelper::ShowAnonymousReminderPanel();
            }
        } else {
            // No profile copy on this path: bio, name and gender are taken over from the social
            // profile just at a fresh sign-in.
            ContinueSignedIn(false);
        }
    } catch (const std::exception& error) {
        ShowFailure(error.what());
    }
}

void VLSplashScreenManager::RouteNewGuest() {
    // Replaces the level that ApplyStoredVolumes set on the mixer; the stored level stays as it
    // was.
    platform::AudioMixer::Current().SetFloat("MusicVolume", NewGuestMusicVolume);
    ViewRegistry().Show(WelcomeViews::Category, WelcomeViews::GenderSelectionPanel);
    // The stored mark limits the event to the first time on this device. ResetData deletes the
    // mark, so a new guest after a log-out is counted again.
    if (Stored().GetInt(TutorialBeginKey, 0) == 0) {
        SendEvent(ANALYTICS_EVENTS::TUTORIAL_BEGIN);
        Stored().SetInt(TutorialBeginKey, 1);
    }
    TutorialController* tutorials = TutorialController::Instance();
    // Thrown with the gender view already showing; Route catches it and puts the failure popup up.
    if (!tutorials || !genderSelectionTutorial) throw std::logic_error("the gender tutorial is missing");
    tutorials->BeginTutorial(genderSelectionTutorial);
}

void VLSplashScreenManager::ShowFailure(const std::string& error) {
    engine::Log::Error("Start-up routing failed: " + error);
    // The player sees the fixed text, while the details in the error go to the log alone.
    InGameNotificationManager::Instance().ShowPopUp(FailureText, QuitText, &VLSplashScreenManager::Quit, false);
}

// Tests that the properties exist, not what they hold, so an empty bio still counts. The
// onboarding version is left out, which lets ContinueSignedIn tell an outdated profile from an
// unfinished one.
bool VLSplashScreenManager::HoldsOnboardingProperties() {
    const GetSocialManager& social = GetSocialManager::Instance();
    const auto& publicProperties = social.PublicProperties();
    return social.PrivateProperties().contains("onboarding_complete") && publicProperties.contains("bio") &&
           publicProperties.contains("avatar") && publicProperties.contains("gender");
}

// Asking has a side effect, as it may pause the tutorials. The parsed number serves that pause
// alone; the result compares the texts, so "05" would not match "5".
bool VLSplashScreenManager::HasUserOnboarded() {
    if (!HoldsOnboardingProperties()) return false;
    const std::string version = GetSocialManager::Instance().GetPrivateProperty("onboarding_version");
    // A version that is no number was written by no current build: it is as old as 4.
    const std::optional<long long> number = OnboardingVersionNumber(version);
    if (!number || *number <= 4) TutorialController::SetTutorialPaused(true);
    return version == AuthenticationHelper::onboarding_version;
}

void VLSplashScreenManager::OnUserLoggedIn() {
    SendEvent(ANALYTICS_EVENTS::LOGIN);
    PostQueueManager::Instance().ResetQueue();
    // Pauses tutorials for whoever signs in, before the profile is looked at; HasUserOnboarded
    // does so just for older profiles.
    TutorialController::SetTutorialPaused(true);
    if (!playerData) {
        engine::Log::Error("The gate has no player data; the sign-in cannot go on");
        return;
    }
    ContinueSignedIn(true);
}

void VLSplashScreenManager::ContinueSignedIn(bool copyProfile) {
    if (HasUserOnboarded()) {
        if (copyProfile) {
            // The copy comes before LoadCloudData, so the record already holds the profile's
            // values when it is handed over.
            GetSocialManager& social = GetSocialManager::Instance();
            playerData->bio(social.GetPublicProperty("bio"));
            playerData->username(social.User().displayName);
            VLPlayerData::gender(GenderOfProfile());
        }
        GenderSelectedBool = true;
        // Reached with the gender known, so the flag is set first and a later GenderSelected call
        // is ignored.
        AuthenticationHelper::LoadCloudData(*playerData);
    } else if (HoldsOnboardingProperties()) {
        // The properties are all there but the version text is not the current one, so the panels
        // are skipped and onboarding is completed with what the profile holds.
        AuthenticationHelper::CompleteOnboardingProcess(*playerData, true);
    } else {
        ViewRegistry().Hide(WelcomeViews::Category, WelcomeViews::LoginPanel, true);
        ViewRegistry().Show(WelcomeViews::Category, WelcomeViews::GenderSelectionPanel);
    }
}

void VLSplashScreenManager::OnUserSignUp() {
    SendEvent(ANALYTICS_EVENTS::SIGN_UP);
    ViewRegistry().Hide(WelcomeViews::Category, WelcomeViews::SignUpPanel, true);
    // Reads the stored setting and not GenderSelectedBool, so a gender picked as a guest in an
    // earlier run also counts. Otherwise the gender view comes first, and GenderSelected opens the
    // genre view afterwards.
    const bool genderChosen = Stored().GetInt(GenderSelectionCompleteKey, 0) == 1;
    ViewRegistry().Show(WelcomeViews::Category,
                 genderChosen ? WelcomeViews::GenreSelectionPanel : WelcomeViews::GenderSelectionPanel);
}

void VLSplashScreenManager::GenderSelected(VLPlayerData::Gender choice) {
    if (GenderSelectedBool) return;
    VLPlayerData::gender(choice);
    // Stored as the enum's number, so renumbering Gender would change the meaning of settings
    // already on devices.
    Stored().SetInt(GenderKey, static_cast<std::int32_t>(choice));
    // Route and OnUserSignUp test for exactly 1.
    Stored().SetInt(GenderSelectionCompleteKey, 1);
    GenderSelectedBool = true;
    ViewRegistry().Hide(WelcomeViews::Category, WelcomeViews::GenderSelectionPanel, true);
    // Signed-in players go on through the genre view; a guest's onboarding is completed right
    // after this choice.
    if (!Global::IsAnonymous()) {
        ViewRegistry().Show(WelcomeViews::Category, WelcomeViews::GenreSelectionPanel);
        return;
    }
    if (!playerData) {
        engine::Log::Error("The gate has no player data; onboarding cannot finish");
        return;
    }
    AuthenticationHelper::CompleteOnboardingProcess(*playerData, false);
}

void VLSplashScreenManager::ResetData() {
    std::map<std::string, platform::SettingsValue> kept;
    // The snapshot must be taken before DeleteAll, or there would be nothing left to restore. A
    // key that was not stored stays absent afterwards.
    const auto all = Stored().Dump();
    for (std::string_view key : KeptAtLogOut) {
        if (auto found = all.find(std::string(key)); found != all.end()) kept.insert(*found);
    }
    if (!Stored().DeleteAll()) engine::Log::Error("The device's settings could not be deleted");
    for (const auto& [key, value] : kept) {
        std::visit(
            [&key](const auto& held) {
                using T = std::decay_t<decltype(held)>;
                // Each value goes back through the setter of the type it was held in, because
                // typed reads depend on it. The branches are if constexpr since, for instance,
                // SetInt would not compile with a string.
                if constexpr (std::is_same_v<T, std::int32_t>) Stored().SetInt(key, held);
                if constexpr (std::is_same_v<T, float>) Stored().SetFloat(key, held);
                if constexpr (std::is_same_v<T, std::string>) Stored().SetString(key, held);
            },
            value);
    }
    engine::Log::Warning("LOGGING OUT!");

    auto failed = [](const platform::BackendError& error) {
        engine::Log::Error("Log-out: the game backend could not be reached: " + error.message);
    };
    // The steps run in sequence: Init, a new backend user, its token applied, then the social
    // log-out. A failure is logged and ends the sequence, with the settings already deleted. The
    // inner callbacks capture nothing of the screen, so they do not need it alive.
    BeamableManager::Instance().Init(engine::Guard(*this, [] {
        BeamableManager& backend = BeamableManager::Instance();
        backend.backendClient->CreateUser(
            [](const std::string& token) {
                BeamableManager::Instance().backendClient->ApplyToken(
                    token, [] { LogOutOfSocialService(); },
                    [](const platform::BackendError& error) {
                        engine::Log::Warning("Log-out: the new backend user could not be applied: " +
                                             error.message);
                    });
            },
            [](const platform::BackendError& error) {
                engine::Log::Warning("Log-out: no new backend user could be made: " + error.message);
            });
    }),
                                     failed);
}

void VLSplashScreenManager::LogOutOfSocialService() {
    // The social service is reset only once the backend reports no logged-in user, which is why
    // this waits for the new user's token.
    if (BeamableManager::Instance().IsUserLoggedIn()) return;
    engine::Log::Debug("The game backend is logged out");
    GetSocialManager::Instance().Reset([] { engine::Log::Debug("Get Social Logged out"); },
                                       [](const std::string& message) {
                                           engine::Log::Error("Get Social log-out failed: " + message);
                                       });
}

}  // namespace vellora
