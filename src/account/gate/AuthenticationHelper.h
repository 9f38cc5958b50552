#pragma once
#include <functional>
#include <string>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/backend/BackendTypes.h"
#include "platform/socialservice/SocialTypes.h"

namespace vellora {

// The sign-in coordinator of the welcome screen: it finishes onboarding on the social profile, brings the
// player's record in from the cloud, copies the social profile into it and publishes the public statistics,
// asks for data-privacy consent on a first run where the region needs it, and requests the main menu. It also
// switches the welcome screen's account views. One component in the welcome scene; its operations are static
// and the component hosts their timed routines. Every path into the game passes through LoadCloudData.
class AuthenticationHelper : public engine::Component {
public:
    using Action = std::function<void()>;

    // The onboarding version written to, and compared with, the private "onboarding_version".
    static constexpr const char* onboarding_version = "5";
    static constexpr int CloudPollingSeconds = 10;
    static constexpr const char* GuestNamePrefix = "Guest#";
    static constexpr std::size_t GuestNameIdCharacters = 5;
    static constexpr const char* GuestBio = "Yet to explore the world!";
    static constexpr const char* NextScene = "MainMenu";
    // The warning shown when an online service cannot be reached, and its button.
    static constexpr const char* ConnectionErrorText = "Error Connecting to our servers!";
    static constexpr const char* RetryText = "Retry";

    // The component, while its scene is loaded; null otherwise.
    static AuthenticationHelper* Instance() { return instance.Get(); }

    // True only for a plain mail address ("name@example.com"): a display-name form or surrounding blanks are
    // refused, as is anything that does not parse.
    static bool IsEmailValid(const std::string& email);

    // Writes the onboarding properties the social profile lacks, then goes on to the cloud load: at once with
    // `updateProperties` (which also rewrites the onboarding version), else after the paged introduction.
    static void CompleteOnboardingProcess(VLPlayerData& playerData, bool updateProperties);
    // Shows the sync view and brings the record in: the cloud copy when the account holds one, else the
    // device's (or a new) record; then the profile copy and LoadNextLevel. When the cloud cannot be asked, the
    // connection warning offers to try again; the load never takes that for an empty cloud.
    static void LoadCloudData(VLPlayerData& playerData);
    // Copies the social profile into the record, writes the public statistics (not awaited), then runs `action`.
    static void UpdatePlayerData(VLPlayerData& playerData, Action action);
    // First-run stamps, the consent step, then DownloadRemoteAssetsAndLoadLevel.
    static void LoadNextLevel(VLPlayerData& playerData);
    // Makes the remote content available, then requests the main menu through the loading screen.
    static void DownloadRemoteAssetsAndLoadLevel();
    // Runs `action` (when given) after `waitTime` seconds, as a routine of the component.
    static void WaitAndExecute(float waitTime, Action action);

    // --- The account views: each hides the others of its row instantly and shows its own animated.
    static void ShowLoginPanel();
    static void ShowSignupPanel();
    static void ShowForgotPasswordPanel();
    static void ShowGenderSelectionPanel();
    static void ShowAnonymousReminderPanel();
    static void ShowSyncPanel();
    // For buttons.
    void ShowLoginPanelWrapper() { ShowLoginPanel(); }
    void ShowSignupPanelWrapper() { ShowSignupPanel(); }
    void ShowForgotPasswordPanelWrapper() { ShowForgotPasswordPanel(); }

    // --- What the operations send (tests read them).
    // "Guest#" and the last five characters of the social id (the whole id when it is shorter).
    static std::string GuestName(const std::string& socialUserId);
    static platform::SocialProperties OnboardingPublicProperties(const VLPlayerData& playerData);
    static platform::SocialProperties OnboardingPrivateProperties();
    static platform::BackendStats PublicStats(const VLPlayerData& playerData);
    // A profile's "verified": only a present, non-empty value other than "false" counts.
    static bool IsVerifiedValue(const std::string& verified);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void SyncRecord(VLPlayerData& playerData);
    // The connection warning whose "Retry" runs `retry`.
    static void ShowConnectionError(Action retry);
    // The paged introduction, then `then`; `then` at once when the scene has none.
    static void ShowIntroductionThen(Action then);
    static void HideView(const char* name);
    static void ShowOnly(const char* name);

    static inline engine::Ref<AuthenticationHelper> instance;
};

}  // namespace vellora
