#include "core/content/BundleManager.h"

#include <exception>
#include <string>
#include <utility>

#include "core/services/Global.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routine.h"

namespace vellora {

void BundleManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Engine::Current().Destroy(GetNode());
        return;
    }
    instance = this;
}

void BundleManager::CheckForUpdates(const Action&, const Action& noUpdateAvailableAcation) {
    Global::isAlreadyFatchedDownloadSize = true;
    Global::isRemoteAssetsLoaded = true;
    OnNoUpdateAvailable.Invoke();
    // Run here rather than kept on the event: a later check must not run this one's continuation again.
    if (noUpdateAvailableAcation) noUpdateAvailableAcation();
}

void BundleManager::DownloadRemoteAssets(Action onDownloadCompleteAction) {
    if (Global::isRemoteAssetsLoaded) {
        if (onDownloadCompleteAction) onDownloadCompleteAction();
        return;
    }
    if (onDownloadCompleteAction) pendingActions.push_back(std::move(onDownloadCompleteAction));
    if (!isDownloadInProgress && !StartRoutine(Download())) {
        engine::Log::Error("BundleManager is not active: the content cannot be downloaded");
    }
}

float BundleManager::CalculateAsyncOperationsProgress(const Requests& requests) {
    float sum = 0.0f;
    for (const auto& request : requests) sum += request->PercentComplete();
    return sum;
}

bool BundleManager::IsAsyncOperationsDone(const Requests& requests) {
    for (const auto& request : requests) {
        if (!request->IsDone()) return false;
    }
    return true;
}

engine::Routine BundleManager::Download() {
    isDownloadInProgress = true;
    downloadRequests.clear();
    try {
        for (const std::string& label : Global::remoteAssetsLabel) {
            auto request = platform::ContentPacks::Current().DownloadDependencies(label);
            // A pack that failed to download still counts as answered: its pictures are fetched one by one on
            // first use all the same, and those that cannot be are logged then.
            request->completed.AddListener([label, weak = std::weak_ptr(request)] {
                if (auto done = weak.lock(); done && !done->Error().empty()) {
                    engine::Log::Error("Downloading the content pack " + label + " failed: " + done->Error());
                }
            });
            downloadRequests.push_back(std::move(request));
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Starting the content downloads failed: ") + error.what());
    }
    while (!IsAsyncOperationsDone(downloadRequests)) {
        progress = downloadRequests.empty()
                       ? 0.0f
                       : CalculateAsyncOperationsProgress(downloadRequests) / static_cast<float>(downloadRequests.size());
        co_await engine::WaitForSeconds{Global::progresUpdateFrequencyInSec};
    }
    // Also when starting failed part of the way: the callers waiting for the content must not wait for ever.
    progress = 1.0f;
    Global::isRemoteAssetsLoaded = true;
    OnDownloadComplete.Invoke();
    isDownloadInProgress = false;
    for (Action& action : std::exchange(pendingActions, {})) action();
}

}  // namespace vellora
