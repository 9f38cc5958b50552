#include "core/events/EventManager.h"

#include "engine/Engine.h"

namespace vellora {

void EventManager::Awake() {
    if (!instance) {
        instance = this;
    } else {
        engine::Engine::Current().Destroy(static_cast<engine::Component&>(*this));
    }
    // A copy of a bus does not inherit the listeners of the one it was copied from.
    eventDictionary.clear();
}

void EventManager::AddListener(EVENTS eName, const engine::Object& owner, QAction pListener) {
    eventDictionary[eName].AddListener(owner, std::move(pListener));
}

void EventManager::RemoveListener(EVENTS pName, const QAction& pListener) {
    auto it = eventDictionary.find(pName);
    if (it != eventDictionary.end()) it->second.RemoveListener(pListener);
}

void EventManager::TriggerEvent(EVENTS pName) {
    auto it = eventDictionary.find(pName);
    if (it != eventDictionary.end()) it->second.Invoke();
}

}  // namespace vellora
