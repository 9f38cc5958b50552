/*
 * Carries a signed-in player from onboarding to the main menu as a chain of asynchronous steps.
 * CompleteOnboardingProcess leads to LoadCloudData, then SyncRecord, UpdatePlayerData,
 * LoadNextLevel and DownloadRemoteAssetsAndLoadLevel, each started when the one before it has
 * answered. The steps are static and share the player's record by reference, so that record must
 * outlive the whole chain. Callbacks are wrapped in WhileLoaded so that an answer arriving after
 * the welcome scene has gone does not continue it. A cloud failure leads to a retry popup that
 * starts LoadCloudData again.
 */
#include "account/gate/AuthenticationHelper.h"

#include <charconv>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "account/gate/EmailAddress.h"
#include "account/gate/VLSplashScreenManager.h"
#include "account/gate/WelcomeViews.h"
#include "account/privacy/GeoIpLocation.h"
#include "account/privacy/PrivacyManager.h"
#include "core/content/BundleManager.h"
#include "core/loading/LoadHelper.h"
#include "core/save/PlayerCloudDataManager.h"
#include "core/services/BeamableManager.h"
#include "core/services/GetSocialManager.h"
#include "core/services/Global.h"
#include "core/time/ServerTimeManager.h"
#include "engine/Object.h"
#include "engine/Log.h"
#include "platform/views/Views.h"
#include "shell/popups/InGameNotificationManager.h"
#include "shell/tutorial/TutorialFlowControl.h"

namespace vellora {

namespace {

using Gender = VLPlayerData::Gender;

// Accepts the text only when the whole of it is a number: "12" gives 12, while "12a", "+3", an
// empty text and a number too large for 32 bits all give 0. A minus sign is accepted.
std::int32_t DecimalOrZero(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end ? value : 0;
}

const char* GenderName(Gender gender) { return gender == Gender::Female ? "Female" : "Male"; }

// `callback` tied to the component: once the welcome scene is gone, a late answer does nothing. (Without a
// component, as in a test of one operation, it always runs.)
template <class F>
auto WhileLoaded(F callback) {
    AuthenticationHelper* host = AuthenticationHelper::Instance();
    // `hosted` is kept apart from `owner` because an empty reference alone cannot tell a component
    // that has been destroyed from one that was never there.
    return [owner = engine::Ref<const engine::Object>(host), hosted = host != nullptr,
            callback = std::move(callback)](auto&&... args) {
        if (!hosted || owner) callback(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

void AuthenticationHelper::Awake() { instance = this; }

void AuthenticationHelper::OnDestroy() {
    // Clears the reference only if it still points here, so an old component destroyed after a new
    // one has awoken does not unset the new one.
    if (instance.Get() == this) instance = nullptr;
}

bool AuthenticationHelper::IsEmailValid(const std::string& email) { return EmailAddress::IsPlainAddress(email); }

std::string AuthenticationHelper::GuestName(const std::string& socialUserId) {
    // For the nine characters "123456789", 9 - 5 = 4, so the name ends in "56789". The sizes are
    // unsigned, so without the comparison a three-character id would wrap round to a huge offset
    // and substr would throw.
    const std::size_t from =
        socialUserId.size() > GuestNameIdCharacters ? socialUserId.size() - GuestNameIdCharacters : 0;
    return GuestNamePrefix + socialUserId.substr(from);
}

platform::SocialProperties AuthenticationHelper::OnboardingPublicProperties(const VLPlayerData& playerData) {
    return {
        {"bio", playerData.bio()},
        {"gender", GenderName(VLPlayerData::gender())},
        {"achievements", "[]"},
        {"vellora_followers", "0"},
        {"avatar", "1"},
        {"verified", "false"},
        {"followed_topics", ""},
        {"tagged_in_posts", "[]"},
        {"level", "0"},
        {"posts_count", "0"},
    };
}

platform::SocialProperties AuthenticationHelper::OnboardingPrivateProperties() {
    return {
        {"bid", std::to_string(BeamableManager::Instance().userId())},
        {"onboarding_complete", "1"},
        {"onboarding_version", onboarding_version},
        {"last_login", ServerTimeManager::Instance().GetTimestamp()},
        {"referer", "organic"},
    };
}

// Reads the record as it stands, so the record must be up to date before the call. "Verified" is
// "1" or "0" here, while the social profile uses "false"; the two forms are not interchangeable,
// as IsVerifiedValue("0") is true.
platform::BackendStats AuthenticationHelper::PublicStats(const VLPlayerData& playerData) {
    return {
        {"Alias", playerData.username()},
        {"Level", std::to_string(playerData.PlayerLastLevel())},
        {"Avatar", std::to_string(playerData.AvatarNumber())},
        {"Gender", std::to_string(static_cast<int>(VLPlayerData::gender()))},
        {"Verified", playerData.IsVerified() ? "1" : "0"},
        {"GetSocialID", GetSocialManager::Instance().User().id},
    };
}

bool AuthenticationHelper::IsVerifiedValue(const std::string& verified) {
    // An absent property reads as empty: a profile that never said it is verified is not.
    return !verified.empty() && verified != "false";
}

void AuthenticationHelper::CompleteOnboardingProcess(VLPlayerData& playerData, bool updateProperties) {
    GetSocialManager& social = GetSocialManager::Instance();
    // The guest's name and bio must be in the record before the property maps are built, because
    // OnboardingPublicProperties reads the bio from it.
    if (Global::IsAnonymous()) {
        playerData.username(GuestName(social.User().id));
        social.UpdateUsername(playerData.username());
        playerData.bio(GuestBio);
    }
    platform::SocialProperties publicProperties = OnboardingPublicProperties(playerData);
    platform::SocialProperties privateProperties = OnboardingPrivateProperties();

    auto onSuccess = [&playerData, updateProperties] {
        engine::Log::Debug("Successfully Updated user onboarding properties");
        HideView(WelcomeViews::BioSelectonPanel);
        if (!updateProperties) {
            ShowIntroductionThen([&playerData] { LoadCloudData(playerData); });
            return;
        }
        // AddOnboardingProperties fills in only what the profile lacks, so a profile that already
        // has an older version keeps it unless it is overwritten here.
        GetSocialManager::Instance().UpdatePrivateProperty("onboarding_version", onboarding_version);
        VLSplashScreenManager::GenderSelectedBool = true;
        LoadCloudData(playerData);
    };
    // Holds its own copies of both maps so it can send them once more. That second attempt has
    // empty callbacks and nobody waits for it: the player goes on through the introduction to the
    // cloud load, whatever `updateProperties` was.
    auto onFail = [&playerData, publicProperties, privateProperties](const std::string& message) {
        GetSocialManager::Instance().AddOnboardingProperties(publicProperties, privateProperties, {}, {});
        engine::Log::Error("Failed to update user onboarding properties: " + message);
        HideView(WelcomeViews::BioSelectonPanel);
        ShowIntroductionThen([&playerData] { LoadCloudData(playerData); });
    };
    social.AddOnboardingProperties(publicProperties, privateProperties, WhileLoaded(std::move(onSuccess)),
                                   WhileLoaded(std::move(onFail)));
}

void AuthenticationHelper::ShowIntroductionThen(Action then) {
    if (TutorialFlowControl* introduction = TutorialFlowControl::Instance()) {
        introduction->ShowTutorial(WhileLoaded(std::move(then)));
        return;
    }
    engine::Log::Warning("No paged introduction in this scene; going on without it");
    // `then` is moved from only in the branch that returns, so it is still whole here.
    then();
}

void AuthenticationHelper::LoadCloudData(VLPlayerData& playerData) {
    ShowSyncPanel();
    auto retry = [&playerData] { LoadCloudData(playerData); };
    // The one path for every failure that blocks the load: a list request that fails, a missing
    // saving service, or a download that fails. It logs the reason and offers to run LoadCloudData
    // again from the start.
    auto failed = [retry](const platform::BackendError& error) {
        engine::Log::Error("[LoadCloudData] The cloud save could not be reached: " + error.message);
        ShowConnectionError(retry);
    };
    auto answered = [&playerData, failed](bool hasFiles) {
        BeamableManager& backend = BeamableManager::Instance();
        if (!backend.cloudSavingService) {
            failed(platform::BackendError{503, "no cloud saving service"});
            return;
        }
        if (hasFiles) {
            engine::Log::Debug("[LoadCloudData Debug] Downloading user data from cloud");
            // SyncRecord waits for the download to report success, so the sync does not run ahead
            // of the cloud copy.
            backend.cloudSavingService->ReinitializeCloudSaving(
                CloudPollingSeconds, WhileLoaded([&playerData] { SyncRecord(playerData); }), failed);
            return;
        }
        // With no files in the cloud there is nothing to wait for. Saving is started without a
        // success callback, a failure is only logged, and the sync goes on at once with what the
        // device has.
        backend.cloudSavingService->StartCloudSaving(CloudPollingSeconds, {}, [](const platform::BackendError& e) {
            engine::Log::Error("[LoadCloudData] Cloud saving did not start: " + e.message);
        });
        engine::Log::Debug("[LoadCloudData Debug] No cloud data found!");
        SyncRecord(playerData);
    };
    BeamableManager::Instance().GetCloudDataList(WhileLoaded(std::move(answered)), WhileLoaded(failed));
}

void AuthenticationHelper::SyncRecord(VLPlayerData& playerData) {
    PlayerCloudDataManager::Instance().Sync(WhileLoaded([&playerData] {
        // The sync must finish first, as UpdatePlayerData writes the social profile's values over
        // the synced record.
        UpdatePlayerData(playerData, [&playerData] { LoadNextLevel(playerData); });
    }),
                                            false);
}

// The social profile wins over the record for bio, name, avatar, verified state and gender. An
// avatar text that is not a number becomes 0, and any gender other than "Female" becomes Male.
void AuthenticationHelper::UpdatePlayerData(VLPlayerData& playerData, Action action) {
    GetSocialManager& social = GetSocialManager::Instance();
    playerData.bio(social.GetPublicProperty("bio"));
    playerData.username(social.User().displayName);
    playerData.AvatarNumber(DecimalOrZero(social.GetPublicProperty("avatar")));
    PlayerCloudDataManager::Instance().IsVerified(IsVerifiedValue(social.GetPublicProperty("verified")));
    VLPlayerData::gender(social.GetPublicProperty("gender") == "Female" ? Gender::Female : Gender::Male);
    // Comes after the copies because PublicStats reads the values just written; sent earlier, it
    // would publish the old name and avatar.
    BeamableManager::Instance().SetStats(PublicStats(playerData), true);
    if (action) action();
}

void AuthenticationHelper::LoadNextLevel(VLPlayerData& playerData) {
    // An empty date marks the first run. Stamping it makes these defaults apply once; without the
    // stamp, each later load would switch a player's changed settings back on.
    if (playerData.FirstLoginDate().empty()) {
        playerData.FirstLoginDate(ServerTimeManager::Instance().GetTimestamp());
        playerData.ShowNotification(true);
        playerData.CollectAdsAnalytics(true);
        playerData.CollectUserAnalytics(true);
        playerData.GameTunePrivacyConsent(true);
    }
    if (playerData.PrivacyConsentShown()) {
        DownloadRemoteAssetsAndLoadLevel();
        return;
    }
    // An unknown region is handled like one that needs consent, so a failed lookup leads to the
    // dialog and does not skip it. Outside the area the shown flag stays unset, and the region is
    // checked again on the next load.
    GeoIpLocation::CheckEEAStatus(WhileLoaded([&playerData](bool inAreaOrUnknown) {
                                      if (!inAreaOrUnknown) {
                                          DownloadRemoteAssetsAndLoadLevel();
                                          return;
                                      }
                                      PrivacyManager::Instance().ShowConsentDialog(true, WhileLoaded([&playerData] {
                                          // Set only when the dialog calls back, so a player who
                                          // leaves while it is open is asked again.
                                          playerData.PrivacyConsentShown(true);
                                          DownloadRemoteAssetsAndLoadLevel();
                                      }));
                                  }),
                                  nullptr);
}

void AuthenticationHelper::DownloadRemoteAssetsAndLoadLevel() {
    BundleManager* bundles = BundleManager::Instance();
    if (!bundles) {
        engine::Log::Error("No content check in this scene; the main menu cannot be requested");
        return;
    }
    bundles->DownloadRemoteAssets(WhileLoaded([] {
        // The component is looked up again when the download ends because the loading routine
        // needs a live host to run on.
        if (AuthenticationHelper* host = Instance()) host->StartRoutine(LoadHelper::LoadNextLevel(0.0f, NextScene));
    }));
}

void AuthenticationHelper::WaitAndExecute(float waitTime, Action action) {
    AuthenticationHelper* host = Instance();
    if (!host) return;
    // The delay and the action are passed as parameters, not captured. A coroutine copies its
    // parameters into its own frame, while captures live in the lambda object, which is destroyed
    // at the end of this statement, before the wait is over.
    host->StartRoutine([](float seconds, Action then) -> engine::Routine {
        co_await engine::WaitForSeconds{seconds};
        if (then) then();
    }(waitTime, std::move(action)));
}

void AuthenticationHelper::ShowConnectionError(Action retry) {
    InGameNotificationManager::Instance().ShowPopUp(ConnectionErrorText, RetryText, WhileLoaded(std::move(retry)),
                                                    false);
}

void AuthenticationHelper::HideView(const char* name) {
    platform::Views::Current().Hide(WelcomeViews::Category, name, true);
}

void AuthenticationHelper::ShowOnly(const char* name) {
    // Each of these six views hides the other five when it is shown.
    static constexpr const char* Row[] = {
        WelcomeViews::GenderSelectionPanel, WelcomeViews::AnonymousReminderPanel, WelcomeViews::CloudDataSyncPanel,
        WelcomeViews::SignUpPanel,          WelcomeViews::LoginPanel,             WelcomeViews::ForgetPasswordPanel,
    };
    for (const char* other : Row) {
        // Compares the text of the names, not their pointers, so an equal name stored at another
        // address still counts as the view to show.
        if (std::string_view(other) != name) HideView(other);
    }
    platform::Views::Current().Show(WelcomeViews::Category, name, false);
}

void AuthenticationHelper::ShowLoginPanel() { ShowOnly(WelcomeViews::LoginPanel); }
void AuthenticationHelper::ShowSignupPanel() { ShowOnly(WelcomeViews::SignUpPanel); }
void AuthenticationHelper::ShowForgotPasswordPanel() { ShowOnly(WelcomeViews::ForgetPasswordPanel); }
void AuthenticationHelper::ShowGenderSelectionPanel() { ShowOnly(WelcomeViews::GenderSelectionPanel); }
void AuthenticationHelper::ShowAnonymousReminderPanel() { ShowOnly(WelcomeViews::AnonymousReminderPanel); }
void AuthenticationHelper::ShowSyncPanel() { ShowOnly(WelcomeViews::CloudDataSyncPanel); }

}  // namespace vellora
