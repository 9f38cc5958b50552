/*
 * Queues callers until the installed backend service reports ready, then answers the whole queue
 * from one WhenReady request. Start and SetService may come in either order: Start queues a waiter
 * through Init, and whichever call finds both a waiter and a service sends the request. `asking_`
 * keeps a second request from going out before the first is answered. Cloud-save queries go
 * through that queue while the client is inactive, whereas e-mail and statistics requests need
 * only an installed service.
 */
#include "core/services/BeamableManager.h"

#include <utility>

#include "engine/Dispatcher.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace vellora {

namespace {


const platform::BackendUser NoUser;

}  // namespace



void BeamableManager::Start() {
    // The empty Init leaves a waiter in the queue, so a service installed later is asked at once;
    // a duplicate component asks nothing.
    if (IsRegisteredInstance()) Init();
}


void BeamableManager::SetService(std::shared_ptr<platform::BackendService> service) {
    service_ = std::move(service);
    if (service_ && !waiters_.empty() && !asking_) RequestReady();
}

const platform::BackendUser& BeamableManager::user() const { return service_ ? service_->CurrentUser() : NoUser; }

std::int64_t BeamableManager::userId() const { return user().id; }

const std::string& BeamableManager::SessionProof() const {
    // Static, because the method returns a reference that must stay valid after it returns.
    static const std::string none;
    return service_ ? service_->SessionProof() : none;
}

void BeamableManager::Init(InitAction onInitAction, Failed onError) {
    waiters_.push_back({std::move(onInitAction), std::move(onError)});
    // An already active client is asked again too, so the action still runs from a WhenReady
    // answer.
    if (service_ && !asking_) RequestReady();
}

// One question at a time: every Init waiting when the answer comes is answered by it, in call order, however
// the service orders its answers.
void BeamableManager::RequestReady() {
    // Set before the call: if the answer came inside WhenReady, setting it afterwards would leave
    // it true and block later requests.
    asking_ = true;
    service_->WhenReady(engine::Guard(*this, [this] { Ready(); }),
                        engine::Guard(*this, [this](const platform::BackendError& error) { NotReady(error); }));
}

void BeamableManager::Ready() {
    asking_ = false;
    // The handles and `active` are set before the actions run, because a deferred GetCloudDataList
    // checks both on its second pass.
    backendClient = service_;
    cloudSavingService = service_;
    active = true;
    // The queue is moved out first, since an action that calls Init appends to `waiters_` and
    // would invalidate the loop.
    auto ready = std::move(waiters_);
    waiters_.clear();
    for (auto& waiter : ready) {
        if (waiter.action) waiter.action();
    }
    // Actions may have asked again.
    if (!waiters_.empty() && !asking_) RequestReady();
}

void BeamableManager::NotReady(const platform::BackendError& error) {
    asking_ = false;
    auto waiting = std::move(waiters_);
    waiters_.clear();
    // With waiters A and C holding an error callback and B none, B stays queued while A and C are
    // told after the loop. If A then calls Init, it queues behind B and starts the attempt that
    // answers both.
    std::vector<Failed> failed;
    for (auto& waiter : waiting) {
        if (waiter.onError) {
            failed.push_back(std::move(waiter.onError));
        } else {
            waiters_.push_back(std::move(waiter));
        }
    }
    for (auto& onError : failed) onError(error);
}

bool BeamableManager::IsUserLoggedIn() const { return user().HasAnyCredential(); }

bool BeamableManager::NoService(const Failed& onError) const {
    if (service_) return false;
    // Posted, so the error arrives after the requesting method has returned; `onError` is captured
    // by copy because the caller's reference may be gone by then.
    engine::Dispatcher::Post(engine::Guard(*this, [onError] {
        if (onError) onError({503, "No backend service is installed"});
    }));
    return true;
}

void BeamableManager::IsEmailRegistered(const std::string& email, std::function<void(bool)> onAnswer,
                                        Failed onError) {
    if (NoService(onError)) return;
    service_->IsEmailAvailable(
        email,
        engine::Guard(*this,
                   [onAnswer = std::move(onAnswer)](bool available) {
                       // The service answers whether the address is free, so true becomes false
                       // here.
                       if (onAnswer) onAnswer(!available);
                   }),
        engine::Guard(*this, [onError](const platform::BackendError& error) {
            if (onError) onError(error);
        }));
}

void BeamableManager::GetCloudDataList(std::function<void(bool)> onLoadingCloudDataList, Failed onError) {
    if (!active) {
        // `onError` goes to both steps: to Init for a client that fails to become ready, and to
        // the repeated call for a failed manifest query.
        Init(engine::Guard(*this,
                        [this, onLoadingCloudDataList, onError] { GetCloudDataList(onLoadingCloudDataList, onError); }),
             onError);
        return;
    }
    cloudSavingService->EnsureRemoteManifest(
        engine::Guard(*this,
                   [onLoadingCloudDataList](const platform::CloudManifest& manifest) {
                       if (onLoadingCloudDataList) onLoadingCloudDataList(!manifest.files.empty());
                   }),
        engine::Guard(*this, [onError](const platform::BackendError& error) {
            if (onError) onError(error);
        }));
}

void BeamableManager::SetStats(const platform::BackendStats& stats, bool publicStat, std::function<void()> onDone,
                               Failed onError) {
    if (NoService(onError)) return;
    service_->SetStats(publicStat ? PublicAccess : PrivateAccess, stats, engine::Guard(*this, [onDone] {
                           if (onDone) onDone();
                       }),
                       engine::Guard(*this, [onError](const platform::BackendError& error) {
                           if (onError) onError(error);
                       }));
}

}  // namespace vellora
