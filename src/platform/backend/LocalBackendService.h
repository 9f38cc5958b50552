#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendService.h"
#include "platform/backend/BackendSessions.h"
#include "platform/backend/CloudFolderSync.h"
#include "platform/backend/MailOutbox.h"
#include "platform/servicesdb/Secrets.h"
#include "platform/servicesdb/ServicesDatabase.h"
#include "platform/standinkit/RequestControl.h"

namespace platform {

struct LocalBackendOptions {
    std::filesystem::path databaseFile;  // services.db, shared by every game process on the machine
    std::filesystem::path deviceFolder;  // this device: the remembered session and the cloud folders
    std::filesystem::path outboxFile;    // empty: "mail-outbox.jsonl" beside the database
    std::vector<std::string> leaderboards{"followers"};
    int passwordIterations = Secrets::DefaultPasswordIterations;
    ServicesDatabase::Options database;
};

// The backend as a local service over the shared services database. Several processes (devices) may run
// one each on the same database.
class LocalBackendService final : public BackendService {
public:
    static constexpr std::size_t MaxEmailBytes = 254;
    static constexpr std::size_t MaxPasswordBytes = 1024;
    static constexpr std::size_t MaxStatKeyBytes = 128;
    static constexpr std::size_t MaxStatValueBytes = 64u << 10;
    static constexpr int MaxBoardEntries = 1000;

    explicit LocalBackendService(LocalBackendOptions options);
    // Ends the client's session and uploads cloud-folder changes not yet mirrored.
    ~LocalBackendService() override;

    RequestControl& Control() { return control_; }
    const std::filesystem::path& OutboxFile() const { return outbox_.File(); }
    // The provider account behind a provider sign-in token. The providers' own sign-in lies outside the game;
    // whoever hands out their tokens (the mobile stand-in, a test) registers them here.
    void AddProviderAccount(ProviderKind kind, const std::string& providerToken, const std::string& providerUserId);

    void WhenReady(Done onReady, Failed onError) override;
    bool IsReady() const override { return ready_; }
    const BackendUser& CurrentUser() const override { return user_; }
    const std::string& SessionProof() const override { return sessionProof_; }

    void IsEmailAvailable(const std::string& email, FlagReceived onSuccess, Failed onError) override;
    void LoginWithEmail(const std::string& email, const std::string& password, TokenReceived onSuccess,
                        Failed onError) override;
    void GetUser(const std::string& token, UserReceived onSuccess, Failed onError) override;
    void ApplyToken(const std::string& token, Done onSuccess, Failed onError) override;
    void RegisterEmail(const std::string& email, const std::string& password, UserReceived onSuccess,
                       Failed onError) override;
    void RefreshUser(const BackendUser& user, Done onSuccess, Failed onError) override;
    void RequestPasswordUpdate(const std::string& email, Done onSuccess, Failed onError) override;
    void ConfirmPasswordUpdate(const std::string& code, const std::string& newPassword, Done onSuccess,
                               Failed onError) override;
    void CreateUser(TokenReceived onSuccess, Failed onError) override;

    void IsThirdPartyAvailable(ProviderKind kind, const std::string& providerToken, FlagReceived onSuccess,
                               Failed onError) override;
    void AttachThirdParty(ProviderKind kind, const std::string& providerToken, UserReceived onSuccess,
                          Failed onError) override;
    void LoginThirdParty(ProviderKind kind, const std::string& providerToken, TokenReceived onSuccess,
                         Failed onError) override;

    void SetStats(const std::string& access, const BackendStats& stats, Done onSuccess, Failed onError) override;
    void GetStats(const std::string& access, const std::string& domain, const std::string& type, std::int64_t userId,
                  std::function<void(const BackendStats&)> onSuccess, Failed onError) override;

    void GetBoard(const std::string& boardId, int from, int max,
                  std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess, Failed onError) override;
    void SetScore(const std::string& boardId, double score, Done onSuccess, Failed onError) override;

    void EnsureRemoteManifest(std::function<void(const CloudManifest&)> onSuccess, Failed onError) override;
    void StartCloudSaving(int pollingSeconds, Done onSuccess, Failed onError) override;
    void ReinitializeCloudSaving(int pollingSeconds, Done onSuccess, Failed onError) override;
    std::filesystem::path LocalCloudFolder() const override;

private:
    template <class Work>
    void Request(const char* operation, std::vector<std::string> arguments, Failed onError, Work work);
    // Like Request, for every operation that needs the ready client.
    template <class Work>
    void ClientRequest(const char* operation, std::vector<std::string> arguments, Failed onError, Work work);

    BackendUser LoadUser(std::int64_t id);
    // The user `token` was issued to; refuses a token that was never issued.
    BackendUser LoadTokenUser(const std::string& token);
    std::optional<std::int64_t> UserOfToken(const std::string& token);
    std::optional<std::int64_t> UserOfEmail(const std::string& email);
    std::int64_t CreateGuest();
    std::string IssueToken(std::int64_t userId);
    std::string ProviderUserOf(ProviderKind kind, const std::string& providerToken);
    // The user the provider account is linked to, if any.
    std::optional<std::int64_t> LinkedUser(ProviderKind kind, const std::string& providerUserId);
    void RequireBoard(const std::string& boardId);
    void StoreSession(const std::string& token);
    // Opens the session of the user the client is now signed in as, and ends the one before.
    void OpenSession(std::int64_t userId);
    std::filesystem::path SessionFile() const;

    LocalBackendOptions options_;
    ServicesDatabase db_;
    BackendSessions sessions_;
    MailOutbox outbox_;
    CloudFolderSync cloud_;
    RequestControl control_;
    bool ready_ = false;
    BackendUser user_;
    std::string sessionProof_;
};

}  // namespace platform
