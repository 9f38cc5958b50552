/*
 * Keeps a component's enabled flag and passes its changes and routines on to the running engine,
 * which decides which hooks to call. Stopping routines does nothing once the engine is gone.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

// Only the enabled flag is taken over; the node, cloner and lifecycle flags keep their defaults,
// so a copy starts unattached and not yet woken.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

const std::string& Component::Name() const { return node_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Node::MarkChanged();
    if (node_ && Engine::Exists()) Engine::Current().Reconcile(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Awake runs before the component is live, so a routine started in its first Awake is refused;
    // OnEnable is the earliest hook that can start one.
    if (!live_) {
        Log::Warning("A routine could not start because " + (node_ ? node_->Name() : std::string("a component")) +
                     " is not active");
        return 0;
    }
    return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine::Exists()) Engine::Current().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (Engine::Exists()) Engine::Current().StopRoutinesOf(*this);
}

}  // namespace engine
