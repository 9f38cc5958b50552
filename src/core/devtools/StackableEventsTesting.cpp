#include "core/devtools/StackableEventsTesting.h"

#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"

namespace vellora {

void StackableEventsTesting::OnEnable() {
    engine::Log::Debug("Test Function Called");
    if (StackableItemsSystem* ring = timedRewardSystem.Get()) {
        ready_ = ring->Ready.Subscribe(engine::Guard(*this, [this] { OnReady(); }));
    }
}

void StackableEventsTesting::OnDisable() { ready_ = {}; }

void StackableEventsTesting::OnReady() {
    StackableItemsSystem& ring = *timedRewardSystem;
    // Reading the list with its empty slots switches the ring's display mode, by which the boards address its
    // slots: the mode is put back, so listening changes nothing.
    const bool showEmpty = ring.DisplayEmptyEvents();
    std::string statuses;
    for (const auto& item : ring.DisplayList(true)) {
        statuses += (statuses.empty() ? "" : " ") + std::to_string(static_cast<int>(item.Status()));
    }
    ring.DisplayList(showEmpty);
    engine::Log::Debug("Ring ready; slot statuses: " + statuses);
}

}  // namespace vellora
