#pragma once
#include <functional>
#include <memory>
#include <string>

#include "account/signin/FormToast.h"
#include "platform/backend/BackendTypes.h"

namespace vellora {

// Ties an outside provider's account (by its token) to the backend account the game holds, then signs the
// resulting account's identity in or up on the social service:
// - the provider account is linked to no backend account and the current account has no link to this provider:
//   it is attached to the current account; a social sign-in when that account already had a credential, else
//   a sign-up;
// - it is linked to none, but the current account is linked to another account of this provider: a new backend
//   account is made, switched to and attached to; a social sign-up;
// - it already belongs to a backend account: that account is signed in (switching away from the current one);
//   a social sign-in.
// Every step waits for the one before on the main thread. `onFailed` hears of a failure of any step, the social
// one included, naming the step (never a token); `onDone` of the end of the social step.
class ProviderReconciliation {
public:
    using Done = std::function<void()>;
    using Failed = std::function<void(const std::string& step)>;

    // What the player is shown, at once, when a provider sign-in fails.
    static const FormToast SignInFailed;

    static void Run(platform::ProviderKind kind, const std::string& providerToken, Done onDone, Failed onFailed);

private:
    struct Run_;
    static void AttachToCurrent(const std::shared_ptr<Run_>& run);
    static void AttachToNew(const std::shared_ptr<Run_>& run);
    static void SwitchToLinked(const std::shared_ptr<Run_>& run);
    // Refreshes the cached user with `user`, then the social step.
    static void Refreshed(const std::shared_ptr<Run_>& run, const platform::BackendUser& user, bool signIn);
};

}  // namespace vellora
