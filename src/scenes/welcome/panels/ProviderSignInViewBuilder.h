#pragma once

namespace engine {
class Node;
}

namespace vellora {

// Our own view of the outside providers' sign-in: a card over the welcome screen where the player types the
// name of their Google or Facebook account ("providerAccount") and signs in ("SignIn") or cancels ("Cancel").
// Built hidden under `views` as "ProviderSignIn"; it becomes the presenter of the device's ProviderAccounts.
class ProviderSignInViewBuilder {
public:
    static void Build(engine::Node& views);
};

}  // namespace vellora
