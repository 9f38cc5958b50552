#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "shell/popups/MessagePopupManager.h"

namespace vellora {

// Sign-in with a Facebook account: the SDK's log-in gives an access token, which is tied to the backend account
// (ProviderReconciliation) before the social sign-in or sign-up. A cancelled log-in changes nothing; a failure
// is a toast, at once. The game stands still (time scale 0) while the SDK's view covers it. While a run is under
// way its buttons take no taps.
class FacebookAuthentication : public engine::Component {
public:
    static constexpr const char* ReadPermissions[] = {"public_profile", "email"};

    engine::Ref<MessagePopupManager> popupManager;
    std::vector<engine::Ref<engine::Button>> buttons;

    void StartFacebookAuthentication();

protected:
    void Awake() override;
    void Start() override;

private:
    void Failed(const std::string& step);
    void Finished();
};

}  // namespace vellora
