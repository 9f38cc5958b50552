#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"

namespace platform {

// The game-backend service: the client and its signed-in user, e-mail and provider accounts, password reset,
// player statistics, leaderboards and the cloud-synchronised save folder.
//
// Every request answers later on the main thread, never inside the call: `onSuccess` with the result, or
// `onError` with a status and a message. Either callback may be empty. Every request except WhenReady needs
// a ready client and fails with 503 before.
class BackendService {
public:
    using Done = std::function<void()>;
    using Failed = std::function<void(const BackendError&)>;
    using TokenReceived = std::function<void(const std::string& token)>;
    using UserReceived = std::function<void(const BackendUser&)>;
    using FlagReceived = std::function<void(bool)>;

    virtual ~BackendService() = default;

    // --- Client and signed-in user.
    // Answers once the client is ready; several waiters are answered in call order. The first ready of a
    // device resumes the user it signed in as last, or creates a guest account. A failed ready can be retried.
    virtual void WhenReady(Done onReady, Failed onError) = 0;
    virtual bool IsReady() const = 0;
    // The user the client is signed in as now (id 0 before the client is ready). Changes with ApplyToken.
    virtual const BackendUser& CurrentUser() const = 0;
    // Proof that this client is signed in as CurrentUser(), for a service the player enters with the backend
    // account (the social service's custom identity names the account; this proves it). A secret issued with
    // each sign-in (the first ready, a token applied for another user) and withdrawn with the next one and when
    // the client closes; empty before the client is ready. Never logged.
    virtual const std::string& SessionProof() const = 0;

    // --- Accounts. A token is an opaque text that signs in as one user.
    // True when no account uses `email` (compared without regard to case).
    virtual void IsEmailAvailable(const std::string& email, FlagReceived onSuccess, Failed onError) = 0;
    // A plain sign-in: the current (guest) account is not merged and the client does not switch.
    virtual void LoginWithEmail(const std::string& email, const std::string& password, TokenReceived onSuccess,
                                Failed onError) = 0;
    virtual void GetUser(const std::string& token, UserReceived onSuccess, Failed onError) = 0;
    // Switches the client to the token's user; the device remembers it for the next start.
    virtual void ApplyToken(const std::string& token, Done onSuccess, Failed onError) = 0;
    // Adds an e-mail and password to the current account.
    virtual void RegisterEmail(const std::string& email, const std::string& password, UserReceived onSuccess,
                               Failed onError) = 0;
    // Replaces the cached current user with the service's record of `user`, which must be the current user.
    virtual void RefreshUser(const BackendUser& user, Done onSuccess, Failed onError) = 0;
    // Sends a single-use password-update code to `email` (a local outbox file stands in for mail).
    virtual void RequestPasswordUpdate(const std::string& email, Done onSuccess, Failed onError) = 0;
    // The code names the account; it is used up by a successful update.
    virtual void ConfirmPasswordUpdate(const std::string& code, const std::string& newPassword, Done onSuccess,
                                       Failed onError) = 0;
    // A new guest account; the client does not switch to it.
    virtual void CreateUser(TokenReceived onSuccess, Failed onError) = 0;

    // --- Provider accounts. `providerToken` is the token the provider's own sign-in gave.
    // True when no backend account is linked to the provider account behind the token.
    virtual void IsThirdPartyAvailable(ProviderKind kind, const std::string& providerToken, FlagReceived onSuccess,
                                       Failed onError) = 0;
    virtual void AttachThirdParty(ProviderKind kind, const std::string& providerToken, UserReceived onSuccess,
                                  Failed onError) = 0;
    // A fresh sign-in of the linked account, without the current authorisation; the client does not switch.
    virtual void LoginThirdParty(ProviderKind kind, const std::string& providerToken, TokenReceived onSuccess,
                                 Failed onError) = 0;

    // --- Statistics of the current player, by access "public" (readable by every player) or "private".
    virtual void SetStats(const std::string& access, const BackendStats& stats, Done onSuccess, Failed onError) = 0;
    // Reads a player's statistics: access "client", domain "public" (any player) or "private" (only the
    // current one), type "player".
    virtual void GetStats(const std::string& access, const std::string& domain, const std::string& type,
                          std::int64_t userId, std::function<void(const BackendStats&)> onSuccess, Failed onError) = 0;

    // --- Leaderboards: highest score first, ties to the earlier submission. An unknown board answers 404.
    virtual void GetBoard(const std::string& boardId, int from, int max,
                          std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess, Failed onError) = 0;
    virtual void SetScore(const std::string& boardId, double score, Done onSuccess, Failed onError) = 0;

    // --- Cloud saving: a local folder per user on this device whose files the service mirrors to the user's
    // account, so that another device finds them after signing in.
    // The files the account holds in the cloud.
    virtual void EnsureRemoteManifest(std::function<void(const CloudManifest&)> onSuccess, Failed onError) = 0;
    // Starts mirroring the current user's folder: a change is uploaded within `pollingSeconds`.
    virtual void StartCloudSaving(int pollingSeconds, Done onSuccess, Failed onError) = 0;
    // Downloads the current user's cloud files into the folder (replacing local copies), then mirrors it.
    virtual void ReinitializeCloudSaving(int pollingSeconds, Done onSuccess, Failed onError) = 0;
    // The folder being mirrored; before cloud saving starts, the current user's folder (empty before the client
    // is ready).
    virtual std::filesystem::path LocalCloudFolder() const = 0;
};

}  // namespace platform
