/*
 * Signs users in to local provider accounts, taking the account name from a scripted queue or from
 * a presenter's view. SignIn takes the next scripted answer, if one waits, and submits a request
 * through control_; the account obtained goes to Finish, which normalizes it, makes a token, hands
 * both to the registrar and reports the outcome.
 */
#include "platform/signin/ProviderAccounts.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/Log.h"

namespace platform {

namespace {

std::string Trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    // The backward search stops at begin, so an all-blank text gives an empty string; base()
    // yields the position just past the last non-blank character.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), blank).base();
    return std::string(begin, end);
}

// An unguessable token, as a provider's own would be.
std::string NewToken(ProviderKind kind) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::random_device device;
    std::string token = kind == ProviderKind::Google ? "gsi-" : "fbt-";
    for (int i = 0; i < 32; ++i) token += Hex[device() % 16];
    return token;
}

ProviderAccounts::Outcome Failed(int status, std::string message) {
    ProviderAccounts::Outcome outcome;
    outcome.kind = ProviderAccounts::Outcome::Kind::Failed;
    outcome.failure = {std::move(message), status};
    return outcome;
}

}  // namespace

std::string ProviderAccounts::ProviderName(ProviderKind kind) {
    return kind == ProviderKind::Google ? "Google" : "Facebook";
}

// The provider kind plays no part: " Ann " and "ann" both give "ann" for either provider.
std::string ProviderAccounts::ProviderUserId(ProviderKind, const std::string& account) {
    std::string id = Trimmed(account);
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return id;
}

void ProviderAccounts::ScriptAccount(std::string account) { scripted_.emplace_back(std::move(account)); }

void ProviderAccounts::ScriptCancel() { scripted_.emplace_back(std::nullopt); }

void ProviderAccounts::SignIn(ProviderKind kind, Done done) {
    // The outer optional is empty when nothing is scripted, the inner one when the script says
    // cancel. The entry is used up here, even if the request then fails.
    std::optional<std::optional<std::string>> scripted;
    if (!scripted_.empty()) {
        scripted = scripted_.front();
        scripted_.pop_front();
    }
    auto serve = [this, kind, done, scripted]() -> std::function<void()> {
        if (scripted) return [registrar = registrar_, kind, done, account = *scripted] { Finish(registrar, kind, account, done); };
        if (!presenter_) {
            return [done] { if (done) done(Failed(503, "the sign-in has no view to show it in")); };
        }
        // Copies registrar and presenter instead of capturing this, so the view's answer doesn't
        // reach back into the object.
        return [registrar = registrar_, kind, done, presenter = presenter_] {
            presenter(ProviderName(kind), [registrar, kind, done](const std::optional<std::string>& account) {
                Finish(registrar, kind, account, done);
            });
        };
    };
    control_.Submit("SignIn", {ProviderName(kind)}, serve, [done](const RequestFailure& failure) {
        if (done) done(Failed(failure.status, failure.message));
    });
}

void ProviderAccounts::Finish(const Registrar& registrar, ProviderKind kind, const std::optional<std::string>& account,
                              const Done& done) {
    if (!done) return;
    if (!account) {
        done(Outcome{});
        return;
    }
    const std::string id = ProviderUserId(kind, *account);
    // Measured after trimming and in bytes, so a blank name is refused as empty and a non-ASCII
    // UTF-8 letter counts as two or more.
    if (id.empty() || id.size() > MaxAccountBytes) {
        done(Failed(400, "an account name must have 1 to 128 bytes"));
        return;
    }
    if (!registrar) {
        engine::Log::Warning("The provider sign-in has no backend to vouch for its accounts");
        done(Failed(503, "no backend to register the account with"));
        return;
    }
    Outcome outcome;
    outcome.kind = Outcome::Kind::SignedIn;
    outcome.token = NewToken(kind);
    outcome.providerUserId = id;
    // Comes before done, so the receiver gets a token the registrar has already been handed.
    registrar(kind, outcome.token, id);
    done(outcome);
}

}  // namespace platform
