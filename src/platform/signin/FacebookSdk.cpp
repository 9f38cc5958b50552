/*
 * Turns a provider sign-in into a Facebook-style log-in result. Init stores the hide callback and
 * posts the step that sets the initialized flag; LogInWithReadPermissions checks that flag, then
 * brackets the provider's sign-in with the hide callback and translates its outcome. The callbacks
 * capture the shared state, not the object.
 */
#include "platform/signin/FacebookSdk.h"

#include "engine/Dispatcher.h"
#include "platform/config/Configuration.h"
#include "platform/signin/ProviderAccounts.h"

namespace platform {

void FacebookSdk::Init(InitDone onInit, HideChanged onHide) {
    state_->onHide = std::move(onHide);
    engine::Dispatcher::Post([state = state_, onInit = std::move(onInit)] {
        // The flag changes only when the posted task runs, so a log-in started right after Init
        // still fails.
        state->initialized = !Configuration::GetString(AppIdKey, DefaultAppId).empty();
        if (onInit) onInit();
    });
}

void FacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done) {
    if (!state_->initialized) {
        engine::Dispatcher::Post([done] {
            FacebookLoginResult result;
            result.Error = "the SDK is not initialised";
            if (done) done(result);
        });
        return;
    }
    if (state_->onHide) state_->onHide(false);
    ProviderAccounts::Current().SignIn(
        ProviderKind::Facebook, [state = state_, permissions, done](const ProviderAccounts::Outcome& outcome) {
            if (state->onHide) state->onHide(true);
            FacebookLoginResult result;
            switch (outcome.kind) {
                case ProviderAccounts::Outcome::Kind::SignedIn:
                    // The permissions are those requested, copied through; they don't come from
                    // the outcome.
                    result.AccessToken = FacebookAccessToken{outcome.token, outcome.providerUserId, permissions};
                    break;
                case ProviderAccounts::Outcome::Kind::Cancelled:
                    result.Cancelled = true;
                    break;
                case ProviderAccounts::Outcome::Kind::Failed:
                    result.Error = outcome.failure.message;
                    break;
            }
            if (done) done(result);
        });
}

}  // namespace platform
