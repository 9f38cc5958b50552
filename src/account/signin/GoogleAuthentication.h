#pragma once
#include <memory>
#include <string>
#include <vector>

#include "account/signin/FormToast.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "platform/backend/BackendService.h"
#include "platform/signin/GoogleSignIn.h"
#include "shell/popups/MessagePopupManager.h"

namespace vellora {

// Sign-in with a Google account: the provider's sign-in gives an id token, which is tied to the backend account
// (ProviderReconciliation) before the social sign-in or sign-up. Every failure is a toast, at once. While a run
// is under way its buttons take no taps.
class GoogleAuthentication : public engine::Component {
public:
    // Configuration key of the game's web client id.
    static constexpr const char* WebClientIdKey = "signin.google_web_client_id";
    static constexpr const char* DefaultWebClientId =
        "000000000000-vellora0local0client0id0000000000.apps.googleusercontent.com";

    std::string googleClientId;
    std::shared_ptr<platform::BackendService> beamable;
    platform::GoogleSignInConfiguration configuration;
    platform::ProviderKind thirdParty = platform::ProviderKind::Google;
    engine::Ref<MessagePopupManager> popupManager;
    // The buttons that start a run (on the sign-in and sign-up forms).
    std::vector<engine::Ref<engine::Button>> buttons;

    void StartGoogleAuthentication();
    // On the main thread.
    void HandleAuthenticationResult(const platform::GoogleSignInResult& result);
    void ConnectGoogleToBeamable(const std::string& idToken);

protected:
    void Awake() override;
    void Start() override;

private:
    void Toast(const FormToast& toast);
    void Finished();
};

}  // namespace vellora
