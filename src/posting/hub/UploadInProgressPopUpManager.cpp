#include "posting/hub/UploadInProgressPopUpManager.h"

#include "core/time/DisplayTime.h"
#include "posting/queue/PostQueueManager.h"

namespace vellora {

void UploadInProgressPopUpManager::OnEnable() {
    if (!displayTime) return;
    // The queue stands below this room, so it cannot listen to Shown: it is told directly.
    PostQueueManager::Instance().popupDisplayTime = displayTime;
    Shown.Invoke(*displayTime);
}

void UploadInProgressPopUpManager::OnInstantiated(const engine::CloneMap& map) {
    displayTime = map.Remap(displayTime);
    if (!displayTime) return;
    for (auto& text : displayTime->timeText) text = map.Remap(text);
    for (auto& text : displayTime->timeAmountText) text = map.Remap(text);
}

}  // namespace vellora
