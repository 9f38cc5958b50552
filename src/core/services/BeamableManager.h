#pragma once
#include <string_view>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/PersistentSingleton.h"
#include "platform/backend/BackendService.h"

namespace vellora {

// The game's connection to the game backend: the ready client, the user it is signed in as, and the
// cloud-saving service that mirrors the save folder. One component for the whole run.
//
// The composition root gives it the backend service (SetService); until then requests that need the client wait.
class BeamableManager : public PersistentSingleton<BeamableManager> {
public:
    using InitAction = std::function<void()>;
    using Failed = std::function<void(const platform::BackendError&)>;

    static constexpr const char* PublicAccess = "public";
    static constexpr const char* PrivateAccess = "private";

    // The registered component; else the first one in the loaded scenes; else a new one on a new object
    // "BeamableManager", which survives scene loads.
    static constexpr std::string_view TypeName = "BeamableManager";

    void SetService(std::shared_ptr<platform::BackendService> service);

    // The client is ready and the handles below are set.
    bool active = false;
    std::shared_ptr<platform::BackendService> backendClient;
    // The client's cloud saving (the same service: it mirrors the save folder).
    std::shared_ptr<platform::BackendService> cloudSavingService;

    // The user the client is signed in as now, and its id. Both are read from the client at each call, so they
    // follow a sign-in, sign-up or log-out made through the client after start. Id 0 before the client is ready.
    const platform::BackendUser& user() const;
    std::int64_t userId() const;
    // The secret that proves the client's current sign-in as `user()` to the social service; empty before the
    // client is ready. Never logged.
    const std::string& SessionProof() const;

    // Runs `onInitAction` once the client is ready, after `active` and the handles are set. Several calls
    // waiting together are answered in call order. When the client fails to become ready, `onError` is told
    // (when given); an action without an error callback keeps waiting for the next attempt, which the next
    // Init call starts.
    void Init(InitAction onInitAction = {}, Failed onError = {});

    // True when the current backend user holds a credential (an e-mail or a linked outside account).
    bool IsUserLoggedIn() const;

    // True when an account already uses `email`.
    void IsEmailRegistered(const std::string& email, std::function<void(bool)> onAnswer, Failed onError);

    // Whether the player's cloud save folder holds any file; asked once the client is ready. A failed query
    // answers `onError`, so a caller never waits for ever.
    void GetCloudDataList(std::function<void(bool)> onLoadingCloudDataList, Failed onError = {});

    // Writes the player statistics under the access "public" (`publicStat`) or "private".
    void SetStats(const platform::BackendStats& stats, bool publicStat, std::function<void()> onDone = {},
                  Failed onError = {});

protected:
    void Start() override;

private:
    struct Waiter {
        InitAction action;
        Failed onError;
    };

    void RequestReady();
    void Ready();
    void NotReady(const platform::BackendError& error);
    // True, with `onError` answered later, when no service is installed.
    bool NoService(const Failed& onError) const;

    std::shared_ptr<platform::BackendService> service_;
    std::vector<Waiter> waiters_;
    bool asking_ = false;
};

}  // namespace vellora
