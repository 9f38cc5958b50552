/*
 * Runs the Google sign-in: the provider's task yields a result, which is posted to the main
 * thread, sorted into failure, cancellation or an id token, and the token is then handed to the
 * provider reconciliation. Start connects to the backend first, and a run is refused until that
 * has succeeded. Once a run has blocked the buttons, each of its endings calls Finished to free
 * them.
 */
#include "account/signin/GoogleAuthentication.h"

#include "account/signin/FormFeedback.h"
#include "account/signin/ProviderReconciliation.h"
#include "core/services/BeamableManager.h"
#include "engine/Dispatcher.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/config/Configuration.h"

namespace vellora {

void GoogleAuthentication::Awake() {
    // A client id already set on the component wins; the configuration, with its built-in default,
    // is read only when it is empty.
    if (googleClientId.empty()) {
        googleClientId = platform::Configuration::GetString(WebClientIdKey, DefaultWebClientId);
    }
    configuration = {googleClientId, true, true, true};
}

void GoogleAuthentication::Start() {
    if (!popupManager) popupManager = FormFeedback::SceneToast();
    // On success this fills beamable, which StartGoogleAuthentication tests as its sign that the
    // backend is ready. A failure leaves it null and is only logged; the player hears of it on
    // pressing a button.
    BeamableManager::Instance().Init(engine::Guard(*this, [this] { beamable = BeamableManager::Instance().backendClient; }),
                                     [](const platform::BackendError& error) {
                                         engine::Log::Debug("[GoogleAuthentication] no backend: " + error.message);
                                     });
}

void GoogleAuthentication::Toast(const FormToast& toast) {
    FormFeedback feedback;
    feedback.popupManager = popupManager;
    feedback.Show(toast);
}

void GoogleAuthentication::Finished() { FormFeedback::SetInteractable(buttons, true); }

void GoogleAuthentication::StartGoogleAuthentication() {
    // This return comes before the buttons are blocked, so they stay usable for another try and
    // Finished is not needed.
    if (!beamable) {
        Toast({MessagePopupType::Warning, "Auth System Down!", "Please try again!", 5});
        return;
    }
    FormFeedback::SetInteractable(buttons, false);
    auto& signIn = platform::GoogleSignIn::Current();
    signIn.Configure(configuration);
    // The task may end on another thread: only the hand-over happens there.
    auto handle = engine::Guard(*this, [this](const platform::GoogleSignInResult& result) {
        HandleAuthenticationResult(result);
    });
    signIn.SignIn([handle](const platform::GoogleSignInResult& result) {
        // Handler and result are copied into the posted call, as the reference passed in need not
        // outlive this callback. The guard around the handler is then evaluated on the main
        // thread.
        engine::Dispatcher::Post([handle, result]() mutable { handle(result); });
    });
}

void GoogleAuthentication::HandleAuthenticationResult(const platform::GoogleSignInResult& result) {
    using Status = platform::GoogleSignInResult::Status;
    if (result.status == Status::Faulted) {
        engine::Log::Debug("[GoogleAuthentication] sign-in failed (" + std::to_string(result.errorCode) +
                           "): " + result.message);
        Toast(ProviderReconciliation::SignInFailed);
        Finished();
        return;
    }
    if (result.status == Status::Cancelled) {
        Toast({MessagePopupType::Warning, "Error!", "Sign-in Cancelled!", 5});
        Finished();
        return;
    }
    // Any status other than Faulted or Cancelled is taken as success, so a new status needs its
    // own branch above this line.
    ConnectGoogleToBeamable(result.idToken);
}

void GoogleAuthentication::ConnectGoogleToBeamable(const std::string& idToken) {
    // The reconciliation fetches the client from BeamableManager itself; beamable is not passed
    // on.
    ProviderReconciliation::Run(
        thirdParty, idToken, engine::Guard(*this, [this] { Finished(); }),
        engine::Guard(*this, [this](const std::string& step) {
            engine::Log::Warning("[GoogleAuthentication] " + step + " failed");
            Toast(ProviderReconciliation::SignInFailed);
            Finished();
        }));
}

}  // namespace vellora
