#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Node;

// Behaviour attached to a node. The engine calls the hooks in the order such engines are known for:
// Awake once, when the node is first active in the hierarchy; OnEnable each time the component becomes live
// (enabled on an active node); Start once, before its first Update; Update and LateUpdate every frame while
// live; OnDisable when it stops being live; OnDestroy when it is destroyed after having woken.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Node& GetNode() const { return *node_; }
    // Whether the component sits on a node yet (it does from AddComponent on).
    bool Attached() const { return node_ != nullptr; }
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled on a node that is active in the hierarchy, with its enable hook called.
    bool IsLive() const { return live_; }

    // Runs `routine` on this component until it finishes, is stopped, or this component stops being live.
    // The routine runs at once up to its first wait. Returns 0 when the component is not live.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The node's children changed: one was added, removed, moved among its siblings, or (de)activated. Called
    // whatever the component's state, so a layout can be marked before the scene wakes.
    virtual void OnChildrenChanged() {}
    // After Instantiate: re-point handles that reached inside the copied template.
    virtual void OnInstantiated(const CloneMap&) {}

private:
    friend class Node;
    friend class Engine;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    Node* node_ = nullptr;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyPending_ = false;
};

}  // namespace engine
