#pragma once
#include <map>
#include <string>

#include "core/events/EVENTS.h"
#include "core/events/HotspotCallType.h"
#include "core/events/QEvent.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace vellora {

// The event bus: listeners wait for one of the fixed EVENTS values and are called when it is triggered. The
// first bus to wake is the registered one; a later bus removes itself (only the component). Every listener
// belongs to an owner, the object whose code it runs: once the owner is destroyed the listener is never called
// again, whether or not it was removed.
class EventManager : public engine::Component {
public:
    // The registered bus; null when none is (there is no creation on demand).
    static EventManager* Instance() { return instance.Get(); }

    void AddListener(EVENTS eName, const engine::Object& owner, QAction pListener);
    // Removes the first registration of `pListener` for `pName`; nothing when there is none.
    void RemoveListener(EVENTS pName, const QAction& pListener);
    // Calls the listeners of `pName`; a value nobody listens to is ignored.
    void TriggerEvent(EVENTS pName);

    // The tutorial's hotspot channel: panel name, hotspot index, what the tap presses.
    engine::Event<std::string, int, HotspotCallType> OnHotspotClicked;

protected:
    void Awake() override;

private:
    // Weak, so a bus destroyed with its scene leaves room for the next scene's bus.
    static inline engine::Ref<EventManager> instance;

    std::map<EVENTS, QEvent> eventDictionary;
};

}  // namespace vellora
