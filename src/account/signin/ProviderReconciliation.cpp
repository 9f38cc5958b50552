/*
 * Ties a provider's token to a backend account and then signs that account in or up with the
 * social service. Run picks one of three paths: attach to the current account, attach to a newly
 * created one, or switch to the account that already holds the token. All of them meet in
 * Refreshed, which refreshes the user before the social call. The run's state is shared by the
 * callbacks, and a failing step ends the chain by reporting its name to onFailed.
 */
#include "account/signin/ProviderReconciliation.h"

#include "core/services/BeamableManager.h"
#include "core/services/GetSocialManager.h"

namespace vellora {

const FormToast ProviderReconciliation::SignInFailed{MessagePopupType::Warning, "Error!",
                                                     "Something went wrong while signing up!", 5};

// The state of one run. The pending callbacks hold it through a shared pointer, so it lives as
// long as one of them does and needs no owner.
struct ProviderReconciliation::Run_ {
    platform::ProviderKind kind;
    std::string token;
    Done onDone;
    Failed onFailed;
    std::shared_ptr<platform::BackendService> client;

    // The failure callback of a backend step.
    std::function<void(const platform::BackendError&)> Step(const char* step) const {
        // Copies the failure callback instead of holding the run. The step name is kept as a bare
        // pointer and must be a string literal.
        return [failed = onFailed, step](const platform::BackendError&) {
            if (failed) failed(step);
        };
    }
};

void ProviderReconciliation::Run(platform::ProviderKind kind, const std::string& providerToken, Done onDone,
                                 Failed onFailed) {
    auto run = std::make_shared<Run_>(Run_{kind, providerToken, std::move(onDone), std::move(onFailed),
                                           BeamableManager::Instance().backendClient});
    // This failure is reported before Run returns, so a caller must be ready for its callback by
    // then.
    if (!run->client) {
        if (run->onFailed) run->onFailed("the backend connection");
        return;
    }
    run->client->IsThirdPartyAvailable(
        kind, providerToken,
        [run](bool available) {
            // A token that is not available already belongs to an account, so that account is
            // signed in. If it is free but the current user already has an association of this
            // kind, a new account takes it; otherwise the current account does.
            if (!available) return SwitchToLinked(run);
            if (BeamableManager::Instance().user().HasAssociation(run->kind)) return AttachToNew(run);
            AttachToCurrent(run);
        },
        run->Step("the availability check"));
}

void ProviderReconciliation::AttachToCurrent(const std::shared_ptr<Run_>& run) {
    // Read before the attachment, which itself adds a credential. A user without any goes on to
    // the social sign-up, while one who already had another credential goes to the social sign-in.
    const bool hadCredentials = BeamableManager::Instance().user().HasAnyCredential();
    run->client->AttachThirdParty(
        run->kind, run->token,
        [run, hadCredentials](const platform::BackendUser& user) { Refreshed(run, user, hadCredentials); },
        run->Step("the attachment"));
}

void ProviderReconciliation::AttachToNew(const std::shared_ptr<Run_>& run) {
    run->client->CreateUser(
        [run](const std::string& newToken) {
            // The new account's token must be applied before attaching, or the provider would be
            // attached to the account in use until now.
            run->client->ApplyToken(
                newToken,
                [run] {
                    run->client->AttachThirdParty(
                        run->kind, run->token,
                        [run](const platform::BackendUser& user) { Refreshed(run, user, false); },
                        run->Step("the attachment to the new account"));
                },
                run->Step("the switch to the new account"));
        },
        run->Step("the new account"));
}

void ProviderReconciliation::SwitchToLinked(const std::shared_ptr<Run_>& run) {
    // The steps are nested because each needs the one before: the provider log-in gives the
    // account token, which fetches the user. Only then is the token applied, so a failed fetch
    // leaves the current account in place.
    run->client->LoginThirdParty(
        run->kind, run->token,
        [run](const std::string& accountToken) {
            run->client->GetUser(
                accountToken,
                [run, accountToken](const platform::BackendUser& user) {
                    run->client->ApplyToken(
                        accountToken, [run, user] { Refreshed(run, user, true); },
                        run->Step("the switch to the linked account"));
                },
                run->Step("the user fetch"));
        },
        run->Step("the provider sign-in"));
}

void ProviderReconciliation::Refreshed(const std::shared_ptr<Run_>& run, const platform::BackendUser& user,
                                       bool signIn) {
    run->client->RefreshUser(
        user,
        [run, signIn] {
            auto& social = GetSocialManager::Instance();
            // Built inside the refresh callback so that the identity comes from the user id of the
            // account the run ended on.
            const auto identity = GetSocialManager::GenerateUserIdentity(BeamableManager::Instance().userId());
            auto done = [run] {
                if (run->onDone) run->onDone();
            };
            // The social service's own error text is dropped; the caller learns only which of the
            // two calls failed.
            auto failed = [run, signIn](const std::string&) {
                if (run->onFailed) run->onFailed(signIn ? "the social sign-in" : "the social sign-up");
            };
            if (signIn) {
                social.Login(identity, done, failed);
            } else {
                social.Signup(identity, done, failed);
            }
        },
        run->Step("the user refresh"));
}

}  // namespace vellora
