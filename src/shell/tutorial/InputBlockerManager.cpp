/*
 * Registers the scene's one manager and lays its pool of blocker nodes over the screen by index.
 */
#include "shell/tutorial/InputBlockerManager.h"

#include "engine/Engine.h"

namespace vellora {

void InputBlockerManager::Awake() {
    if (!instance) {
        instance = this;
    } else {
        engine::Engine::Current().Destroy(static_cast<engine::Component&>(*this));
    }
}

void InputBlockerManager::SetInputBlockers(const std::vector<CustomRectData>& records) {
    for (std::size_t i = 0; i < inputBlocker.size(); ++i) {
        engine::Node* blocker = inputBlocker[i].Get();
        if (!blocker) continue;
        // With 3 blockers and 1 record, blocker 0 is placed and the other two are hidden.
        if (i < records.size()) {
            blocker->SetActive(true);
            records[i].ApplyTo(blocker->Rect());
        } else {
            blocker->SetActive(false);
        }
    }
}

}  // namespace vellora
