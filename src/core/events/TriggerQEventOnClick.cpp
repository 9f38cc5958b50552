/*
 * Finds the button on its own node in Awake, subscribes to its clicks in Start, and passes each
 * click to the event bus.
 */
#include "core/events/TriggerQEventOnClick.h"

#include "core/events/EventManager.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace vellora {

// The button and subscription are left empty on purpose; the copy's own Awake and Start fill them.
TriggerQEventOnClick::TriggerQEventOnClick(const TriggerQEventOnClick& other)
    : engine::Component(other), eventToTrigger(other.eventToTrigger) {}

void TriggerQEventOnClick::Awake() { button = GetNode().GetComponent<engine::Button>(); }

void TriggerQEventOnClick::Start() {
    if (!button) {
        engine::Log::Warning("TriggerQEventOnClick: " + GetNode().Path() + " has no button");
        return;
    }
    clickListener = button->onClick.Subscribe([this] { Trigger(); });
}

void TriggerQEventOnClick::OnDestroy() { clickListener.Reset(); }

void TriggerQEventOnClick::Trigger() const {
    // Looked up on each click, since the registered bus can change between scenes.
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        engine::Log::Warning("TriggerQEventOnClick: no event bus for the click on " + GetNode().Path());
        return;
    }
    bus->TriggerEvent(eventToTrigger);
}

}  // namespace vellora
