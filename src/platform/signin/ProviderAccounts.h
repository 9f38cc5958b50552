#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/ServiceSlot.h"
#include "platform/backend/BackendTypes.h"
#include "platform/standinkit/RequestControl.h"

namespace platform {

// The outside providers' own sign-in on this machine: the player types the name of a provider account in a view
// the scene layer draws (the presenter), or cancels. Each sign-in issues a fresh provider token for that account
// and registers it with the backend (the registrar), as the provider's servers would vouch for it; the same name
// is the same provider account every time. A sign-in reaches the presenter one frame after the call by default
// (see Control()). Tests and the driver may script the next answers instead. Main thread only.
class ProviderAccounts : public engine::ServiceSlot<ProviderAccounts> {
public:
    // What the player did: the account name typed, or nothing (cancelled).
    using Reply = std::function<void(const std::optional<std::string>& account)>;
    using Presenter = std::function<void(const std::string& providerName, Reply reply)>;
    using Registrar =
        std::function<void(ProviderKind kind, const std::string& providerToken, const std::string& providerUserId)>;

    struct Outcome {
        enum class Kind { SignedIn, Cancelled, Failed };
        Kind kind = Kind::Cancelled;
        std::string token;           // SignedIn: the provider token (a secret, never logged)
        std::string providerUserId;  // SignedIn
        RequestFailure failure;      // Failed
    };
    using Done = std::function<void(const Outcome&)>;

    static constexpr std::size_t MaxAccountBytes = 128;

    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    void SetRegistrar(Registrar registrar) { registrar_ = std::move(registrar); }

    // Asks the player for an account of `kind`; `done` hears the outcome later on the main thread. A failure
    // scripted through Control() (operation "SignIn") answers Failed.
    void SignIn(ProviderKind kind, Done done);

    static std::string ProviderName(ProviderKind kind);
    // The provider's id of the account a name stands for: the name without surrounding blanks, in lower case.
    static std::string ProviderUserId(ProviderKind kind, const std::string& account);

    // --- Test control: the answers of the next sign-ins, in order.
    void ScriptAccount(std::string account);
    void ScriptCancel();
    RequestControl& Control() { return control_; }

private:
    static void Finish(const Registrar& registrar, ProviderKind kind, const std::optional<std::string>& account,
                       const Done& done);

    Presenter presenter_;
    Registrar registrar_;
    std::deque<std::optional<std::string>> scripted_;
    RequestControl control_;
};

}  // namespace platform
