#include "posting/hub/UploadPanelManager.h"

#include "platform/views/Views.h"
#include "posting/hub/UploadButtonManager.h"
#include "posting/queue/PostQueueManager.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {
using PanelType = VLNavigationSystem::PanelType;
}

void UploadPanelManager::OnEnable() { CheckUploadQueueStatus(); }

void UploadPanelManager::CheckUploadQueueStatus() {
    if (isFirstTime) {
        isFirstTime = false;
        return;
    }
    const bool free = queue && queue->IsQueueSlotAvailable();
    for (const auto& button : uploadButtons) {
        if (!button) continue;
        if (free) {
            button->OnReadyToPlay();
        } else {
            button->OnUnAvailable();
        }
    }
}

void UploadPanelManager::UploadMeme() { OpenGame(static_cast<int>(PanelType::TopicPanel)); }

void UploadPanelManager::UploadFood() { OpenGame(static_cast<int>(PanelType::FoodGamePanel)); }

void UploadPanelManager::UploadTravel() { OpenGame(static_cast<int>(PanelType::SelectCountryPanel)); }

void UploadPanelManager::OpenGame(int panel) {
    if (!navigation) return;
    platform::Views& views = platform::Views::Current();
    const auto& names = navigation->PanelName;
    views.Hide(navigation->Category, names[static_cast<int>(PanelType::BottomPanel)], true);
    views.Hide(navigation->Category, names[static_cast<int>(PanelType::UploadPanel)], true);
    navigation->ShowPanel(panel, false);
}

}  // namespace vellora
