/*
 * Runs the Facebook sign-in as a chain of callbacks: the SDK's log-in, then the backend
 * connection, then the provider reconciliation. The buttons are blocked when a run starts, and
 * every way out of the chain goes through Finished, directly or by way of Failed, which makes them
 * usable again. Awake prepares the SDK before a run can use it.
 */
#include "account/signin/FacebookAuthentication.h"

#include <string>

#include "account/signin/FormFeedback.h"
#include "account/signin/ProviderReconciliation.h"
#include "core/services/BeamableManager.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/signin/FacebookSdk.h"

namespace vellora {

void FacebookAuthentication::Awake() {
    auto& sdk = platform::FacebookSdk::Current();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // These callbacks capture nothing and are not guarded: they touch only the SDK and the time
    // scale, so they do not depend on this component still being there.
    sdk.Init(
        [] {
            auto& initialised = platform::FacebookSdk::Current();
            if (initialised.IsInitialized()) {
                initialised.ActivateApp();
            } else {
                engine::Log::Warning("[FacebookAuthentication] the Facebook SDK failed to initialise");
            }
        },
        [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); });
}

void FacebookAuthentication::Start() {
    if (!popupManager) popupManager = FormFeedback::SceneToast();
}

void FacebookAuthentication::Failed(const std::string& step) {
    engine::Log::Warning("[FacebookAuthentication] " + step + " failed");
    FormFeedback feedback;
    feedback.popupManager = popupManager;
    feedback.Show(ProviderReconciliation::SignInFailed);
    Finished();
}

void FacebookAuthentication::Finished() { FormFeedback::SetInteractable(buttons, true); }

void FacebookAuthentication::StartFacebookAuthentication() {
    FormFeedback::SetInteractable(buttons, false);
    platform::FacebookSdk::Current().LogInWithReadPermissions(
        {std::begin(ReadPermissions), std::end(ReadPermissions)},
        engine::Guard(*this, [this](const platform::FacebookLoginResult& result) {
            // The error is tested before the log-in state, because a failed log-in is not logged
            // in either and would otherwise pass silently as a cancelled one.
            if (!result.Error.empty()) return Failed("the Facebook log-in");
            if (!result.IsLoggedIn()) {
                engine::Log::Debug("[FacebookAuthentication] log-in cancelled");
                return Finished();
            }
            engine::Log::Debug("[FacebookAuthentication] signed in as " + result.AccessToken->UserId);
            // Copied out of the result, since the connection callback that needs it may run after
            // the result is gone.
            const std::string token = result.AccessToken->TokenString;
            // The reconciliation takes its client from BeamableManager and fails without one, so
            // it starts only once Init has succeeded.
            BeamableManager::Instance().Init(
                engine::Guard(*this,
                              [this, token] {
                                  ProviderReconciliation::Run(
                                      platform::ProviderKind::Facebook, token,
                                      engine::Guard(*this, [this] { Finished(); }),
                                      engine::Guard(*this, [this](const std::string& step) { Failed(step); }));
                              }),
                engine::Guard(*this, [this](const platform::BackendError&) { Failed("the backend connection"); }));
        }));
}

}  // namespace vellora
