/*
 * Runs a Google provider sign-in and delivers its result through Answer, either on a new thread
 * per answer or directly on the calling one. SignIn checks the configuration first, then maps the
 * provider's outcome to a result. The Workers block is shared state: its mutex guards the thread
 * list, and its lifetime decides whether a late answer is still delivered.
 */
#include "platform/signin/GoogleSignIn.h"

#include "platform/signin/ProviderAccounts.h"

namespace platform {

GoogleSignIn::~GoogleSignIn() {
    // The threads are taken out under the lock but joined without it, so the mutex isn't held
    // while callbacks finish. Each must be joined: destroying a joinable std::thread ends the
    // program.
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(workers_->mutex);
        threads.swap(workers_->threads);
    }
    for (auto& thread : threads) thread.join();
}

void GoogleSignIn::SignIn(Done done) {
    if (!configuration_ || configuration_->webClientId.empty() || !configuration_->requestIdToken) {
        GoogleSignInResult result;
        result.status = GoogleSignInResult::Status::Faulted;
        result.errorCode = NotConfigured;
        result.message = "sign-in is not configured for an id token under a web client id";
        Answer(workers_, std::move(done), std::move(result));
        return;
    }
    // Held weakly, so a pending sign-in doesn't keep Workers alive; if it is gone when the outcome
    // arrives, done is not called.
    std::weak_ptr<Workers> weak = workers_;
    ProviderAccounts::Current().SignIn(ProviderKind::Google, [weak, done](const ProviderAccounts::Outcome& outcome) {
        auto workers = weak.lock();
        if (!workers) return;
        GoogleSignInResult result;
        switch (outcome.kind) {
            case ProviderAccounts::Outcome::Kind::SignedIn:
                result.status = GoogleSignInResult::Status::Completed;
                result.idToken = outcome.token;
                break;
            case ProviderAccounts::Outcome::Kind::Cancelled:
                result.status = GoogleSignInResult::Status::Cancelled;
                break;
            case ProviderAccounts::Outcome::Kind::Failed:
                result.status = GoogleSignInResult::Status::Faulted;
                result.errorCode = outcome.failure.status;
                result.message = outcome.failure.message;
                break;
        }
        Answer(workers, done, std::move(result));
    });
}

void GoogleSignIn::Answer(const std::shared_ptr<Workers>& workers, Done done, GoogleSignInResult result) {
    if (!done) return;
    if (!workers->workerThread) {
        done(result);
        return;
    }
    std::lock_guard lock(workers->mutex);
    workers->threads.emplace_back([done = std::move(done), result = std::move(result)] { done(result); });
}

}  // namespace platform
