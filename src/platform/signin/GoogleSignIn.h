#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ServiceSlot.h"

namespace platform {

struct GoogleSignInConfiguration {
    std::string webClientId;
    bool requestEmail = false;
    bool requestIdToken = false;
    bool requestAuthCode = false;
};

// How a sign-in task ended.
struct GoogleSignInResult {
    enum class Status { Completed, Faulted, Cancelled };
    Status status = Status::Cancelled;
    int errorCode = 0;    // Faulted
    std::string message;  // Faulted
    std::string idToken;  // Completed: the signed-in user's id token (a secret, never logged)
};

// Google sign-in over the local provider accounts (ProviderAccounts). Like the provider's own library it ends
// its task on a worker thread (unless told otherwise), so the receiver hands the result to the main thread.
class GoogleSignIn : public engine::ServiceSlot<GoogleSignIn> {
public:
    using Done = std::function<void(const GoogleSignInResult&)>;
    // The status code of a sign-in that was not configured first (the provider's "developer error").
    static constexpr int NotConfigured = 10;

    GoogleSignIn() = default;
    GoogleSignIn(const GoogleSignIn&) = delete;
    GoogleSignIn& operator=(const GoogleSignIn&) = delete;
    ~GoogleSignIn();

    void Configure(GoogleSignInConfiguration configuration) { configuration_ = std::move(configuration); }
    const std::optional<GoogleSignInConfiguration>& Configuration() const { return configuration_; }

    // Main thread. Faulted without a configuration asking for an id token under a web client id.
    void SignIn(Done done);

    // Test control: answer on the main thread instead.
    void SetAnswerOnWorkerThread(bool worker) { workers_->workerThread = worker; }

private:
    // The worker threads answering; joined when the service goes. Shared with answers still to come, so one that
    // comes after the service went is dropped.
    struct Workers {
        std::mutex mutex;
        std::vector<std::thread> threads;
        bool workerThread = true;
    };
    static void Answer(const std::shared_ptr<Workers>& workers, Done done, GoogleSignInResult result);

    std::optional<GoogleSignInConfiguration> configuration_;
    std::shared_ptr<Workers> workers_ = std::make_shared<Workers>();
};

}  // namespace platform
