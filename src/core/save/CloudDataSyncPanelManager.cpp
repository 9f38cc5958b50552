/*
 * Copies cloud sync progress into the status line between enable and disable; progress raised
 * while the panel is disabled is not caught up later.
 */
#include "core/save/CloudDataSyncPanelManager.h"

#include "core/save/PlayerCloudDataManager.h"

namespace vellora {

void CloudDataSyncPanelManager::OnEnable() {
    progress_ = PlayerCloudDataManager::OnProgress.Subscribe([this](const std::string& text) {
        if (statusText) statusText->SetText(text);
    });
}

void CloudDataSyncPanelManager::OnDisable() { progress_.Reset(); }

}  // namespace vellora
