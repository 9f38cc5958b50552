#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ServiceSlot.h"

namespace platform {

struct FacebookAccessToken {
    std::string TokenString;  // a secret, never logged
    std::string UserId;
    std::vector<std::string> Permissions;
};

struct FacebookLoginResult {
    std::string Error;  // empty unless the log-in failed
    bool Cancelled = false;
    std::optional<FacebookAccessToken> AccessToken;  // set when logged in

    bool IsLoggedIn() const { return AccessToken.has_value(); }
};

// The Facebook SDK over the local provider accounts (ProviderAccounts). Initialising answers later on the main
// thread; it succeeds when the configuration names an app ("signin.facebook_app_id"). While its log-in view
// covers the game the hide callback hears false, and true once the game shows again. Main thread only.
class FacebookSdk : public engine::ServiceSlot<FacebookSdk> {
public:
    static constexpr const char* AppIdKey = "signin.facebook_app_id";
    static constexpr const char* DefaultAppId = "vellora-local";

    using InitDone = std::function<void()>;
    using HideChanged = std::function<void(bool isGameShown)>;
    using LoginDone = std::function<void(const FacebookLoginResult&)>;

    bool IsInitialized() const { return state_->initialized; }
    void Init(InitDone onInit, HideChanged onHide);
    void ActivateApp() { ++activations_; }
    int Activations() const { return activations_; }
    // Needs an initialised SDK; a log-in before fails with an error text.
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done);

private:
    // Shared with answers still to come, so that one coming after the SDK went finds it still there.
    struct State {
        bool initialized = false;
        HideChanged onHide;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    int activations_ = 0;
};

}  // namespace platform
