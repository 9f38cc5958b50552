#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "platform/contentpacks/ContentPacks.h"

namespace vellora {

// Answers start-up's question whether the content packs need an update, and downloads them when they are not
// yet available. The answer is always that nothing needs updating: the packs count as available from then on
// and their pictures arrive one by one through the sprite cache (AssetManager). One instance: the first that
// wakes; a later one removes its object.
class BundleManager : public engine::Component {
public:
    using Action = std::function<void()>;
    using Requests = std::vector<std::shared_ptr<platform::ContentPacks::DownloadRequest>>;

    static BundleManager* Instance() { return instance.Get(); }

    static inline engine::Event<> OnDownloadComplete;
    static inline engine::Event<> OnNoUpdateAvailable;

    // Marks the remote content as available and asked about, raises OnNoUpdateAvailable and runs
    // `noUpdateAvailableAcation` once. `updateAvailableAction` is never run: no update is ever reported.
    void CheckForUpdates(const Action& updateAvailableAction, const Action& noUpdateAvailableAcation);
    // Runs the action at once when the remote content is available; otherwise downloads the packs (one download
    // at a time) and runs it, once, when they are all in.
    void DownloadRemoteAssets(Action onDownloadCompleteAction);

    // The requests' completion fractions summed; whether every one is done (true for none).
    static float CalculateAsyncOperationsProgress(const Requests& requests);
    static bool IsAsyncOperationsDone(const Requests& requests);

    float Progress() const { return progress; }
    bool IsDownloadInProgress() const { return isDownloadInProgress; }

protected:
    void Awake() override;

private:
    engine::Routine Download();

    static inline engine::Ref<BundleManager> instance;

    bool isDownloadInProgress = false;
    float progress = 0.0f;
    Requests downloadRequests;
    // The actions of DownloadRemoteAssets waiting for the download.
    std::vector<Action> pendingActions;
};

}  // namespace vellora
