#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "account/privacy/AppConsent.h"
#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "platform/audio/EventSounds.h"
#include "shell/analytics/QAnalyticsProjectSetting.h"
#include "shell/tutorial/Tutorial.h"

namespace vellora {

// The start-up gate, the component of the welcome screen. When the screen first starts it applies the stored
// volumes and waits for remote configuration; then it refuses a client below the configured minimum version,
// lets the content check mark the remote content as available, waits for the game backend and routes the
// player: a new guest to the gender view and its tutorial, a returning guest to the guest reminder or straight
// to the cloud load, a signed-in player with a finished onboarding to the cloud load, any other signed-in
// player on to finish or start onboarding. While the screen is enabled it also handles the social sign-in and
// sign-up, and it takes the gender choice and the log-out.
class VLSplashScreenManager : public engine::Component {
public:
    // The version text of this build of the game.
    static constexpr const char* AppVersion = "1.0.0";
    static constexpr const char* MinimumVersionKey = "min_android_client";
    static constexpr const char* ForceUpdatePopUp = "ForceUpdatePopUp";
    static constexpr const char* FailureText = "Something went wrong!";
    static constexpr const char* QuitText = "Quit";
    // The music level a new guest's gender view plays at, in decibels.
    static constexpr float NewGuestMusicVolume = -5.0f;

    // Stored settings read or written here.
    static constexpr const char* MusicVolumeLevelKey = "MusicVolumeLevel";
    static constexpr const char* SFXVolumeLevelKey = "SFXVolumeLevel";
    static constexpr const char* GenderSelectionCompleteKey = "genderSelectionComplete";
    static constexpr const char* GenderKey = "gender";
    static constexpr const char* ShowAnonymousWarningKey = "showAnonymousWarning";
    static constexpr const char* TutorialBeginKey = "TUTORIAL_BEGIN";
    // Kept across a log-out: the player's analytics and consent answers are never turned on behind their back.
    static constexpr std::string_view KeptAtLogOut[] = {QAnalyticsProjectSetting::UseAnalyticsKey,
                                                        AppConsent::StorageKey};

    // True once the player's gender is known in this run; then the choice is not taken again, and a first
    // login's loading screen may finish.
    static inline bool GenderSelectedBool = false;

    // How the program ends; the program sets it to write the player's record and the settings first. Tests set
    // their own.
    static inline std::function<void()> QuitApplication;
    // The "Quit" of the routing failure and of a lost connection: QuitApplication, or, with none set, the
    // program's stop signal.
    static void Quit();

    VLPlayerData* playerData = nullptr;
    // Plays the welcome and loading music; told to stay silent while music is paused.
    engine::Ref<platform::EventSounds> sceneLoaderMusic;
    // Runs over the gender view of a new guest.
    std::shared_ptr<const Tutorial> genderSelectionTutorial;

    // The gate of the welcome scene; null while there is none.
    static VLSplashScreenManager* Instance() { return instance.Get(); }

    // The version check, once usable remote configuration is in place.
    void VerifyClient();
    // Hands over to the content check, which continues with CheckLoginAndContinue.
    void CheckForUpdate();
    // Waits for the backend, then routes; also the "Retry" of the connection warning.
    void CheckLoginAndContinue();
    // The social profile holds the onboarding properties at the current onboarding version. A profile at an
    // older version (a number up to 4, or no number at all) switches guided tutorials off.
    static bool HasUserOnboarded();

    // The account handlers.
    void OnUserLoggedIn();
    void OnUserSignUp();
    // The gender view's choice (a VLPlayerData::Gender); only the first in a run counts.
    void GenderSelected(VLPlayerData::Gender choice);
    // Log-out: forgets the device's settings (all but KeptAtLogOut) and starts over as a new guest on both
    // services; the record in memory and the screen stay as they are.
    void ResetData();

    // "1.0.12" reads 1012: the digits of the version text, dots left out. Any other character is logged and
    // skipped.
    static long long ClientVersion(std::string_view versionText);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyStoredVolumes();
    void OnRemoteConfigLoaded();
    void OnDefaultsOnly();
    void Route();
    void RouteNewGuest();
    // A signed-in player: on to the cloud load when onboarded (with `copyProfile`, the profile's bio, name and
    // gender first), to finishing an older onboarding, or to the gender view to start one.
    void ContinueSignedIn(bool copyProfile);
    void ShowFailure(const std::string& error);
    static bool HoldsOnboardingProperties();
    static void LogOutOfSocialService();

    static inline engine::Ref<VLSplashScreenManager> instance;

    engine::Subscription remoteConfigLoaded_;
    engine::Subscription defaultsOnly_;
    engine::Subscription userLoggedIn_;
    engine::Subscription userSignedUp_;
    // The version check ran: later configuration answers change nothing.
    bool verified_ = false;
    // The warning about a configuration of defaults only is on screen.
    bool defaultsWarningShown_ = false;
};

}  // namespace vellora
