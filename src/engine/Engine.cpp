/*
 * Drives the frame loop and the lifecycle of nodes, components and routines. Each step runs posted
 * work, scene loading, layout, input, starts, updates, routines and rendering in a fixed order and
 * carries out queued destruction last. Activation changes go through reconciling, which compares a
 * component's flags with its node's state and calls the hooks that are due. Hooks can change or
 * destroy what is being walked, so the walks hold Ref handles or snapshots and check them again
 * after each call.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/Dispatcher.h"
#include "engine/GameCode.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace engine {

namespace {
Engine* current = nullptr;

// Parents come before their children, so a parent wakes first.
void CollectPreOrder(Node& node, std::vector<Ref<Node>>& out) {
    out.emplace_back(node);
    for (auto& child : node.Children()) CollectPreOrder(*child, out);
}

// Children come before their parents, the order in which the destroy hooks run.
void CollectComponentsPostOrder(Node& node, std::vector<Ref<Component>>& out) {
    for (auto& child : node.Children()) CollectComponentsPostOrder(*child, out);
    for (auto& component : node.Components()) out.emplace_back(component.get());
}

bool InLoadedScene(const Node& node) { return node.GetScene() != nullptr; }
}  // namespace

Engine::Engine() {
    if (current) throw std::logic_error("Only one engine may run at a time");
    current = this;
    Time::Reset();
    Dispatcher::Clear();
}

Engine::~Engine() {
    // Everything is destroyed while `current` is still set, so the hooks can still reach the
    // engine; the routine list must also outlive them, because destroying a live component
    // searches it.
    scenes_.UnloadAll();
    // Persistent nodes go last, as the process would end.
    while (!scenes_.PersistentScene().Roots().empty()) DestroyNow(*scenes_.PersistentScene().Roots().back());
    routines_.clear();
    Dispatcher::Clear();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("No engine is running");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::Step(float unscaledDelta) {
    Time::Advance(unscaledDelta);
    Dispatcher::Drain();
    GameCode::Run("a scene load", nullptr, [this] { scenes_.Advance(); });
    // Layout runs here before input and again after LateUpdate, so changes made by the updates are
    // laid out before rendering.
    if (layout_) layout_->Run();
    if (input_) input_->Run();
    RunStarts();
    for (auto& ref : LiveComponents()) {
        Component* component = ref.Get();
        // The list is a snapshot: an earlier Update may have disabled or destroyed a component
        // that is still in it.
        if (component && component->live_ && component->started_) {
            GameCode::Run("Update", component, [component] { component->Update(); });
        }
    }
    AdvanceRoutines(Routine::Phase::Update);
    // A new snapshot. A component enabled during the updates is live but not started, so it is
    // skipped until the next step has run its Start.
    for (auto& ref : LiveComponents()) {
        Component* component = ref.Get();
        if (component && component->live_ && component->started_) {
            GameCode::Run("LateUpdate", component, [component] { component->LateUpdate(); });
        }
    }
    if (layout_) layout_->Run();
    if (render_) render_->Run();
    AdvanceRoutines(Routine::Phase::EndOfFrame);
    ProcessDestroys();
}

void Engine::Run(double seconds, float delta) {
    // The small slack keeps a sum of rounded deltas that ends just below the target from costing
    // an extra step.
    double until = Time::RealTime() + seconds - 1e-9;
    while (Time::RealTime() < until) Step(delta);
}

// --- lifecycle

void Engine::Reconcile(Node& node) {
    // While a subtree is being built no hooks run; Instantiate reconciles the finished copy
    // afterwards.
    if (building_ > 0) return;
    std::vector<Ref<Node>> nodes;
    CollectPreOrder(node, nodes);
    for (auto& ref : nodes) {
        // The handle and the size are read again on each turn, since a hook may destroy the node
        // or add components to it.
        for (std::size_t i = 0; ref && i < ref->Components().size(); ++i) {
            ReconcileOne(*ref->Components()[i]);
        }
    }
}

void Engine::Reconcile(Component& component) {
    if (building_ > 0) return;
    ReconcileOne(component);
}

// Brings one component in line with its node: wakes it if due, then enables or disables it. Each
// flag is set before its hook runs, so a hook that leads back here does not trigger the same call
// twice.
void Engine::ReconcileOne(Component& component) {
    Ref<Component> ref(component);
    auto activeNow = [&] { return InLoadedScene(*ref->node_) && ref->node_->ActiveInHierarchy(); };
    if (!ref->awoken_ && activeNow()) {
        ref->awoken_ = true;
        GameCode::Run("Awake", &component, [&] { ref->Awake(); });
        if (!ref) return;
    }
    // Worked out after Awake, which may have disabled the component or its node; then OnEnable is
    // not called.
    bool shouldLive = ref->awoken_ && ref->enabled_ && activeNow();
    if (shouldLive && !ref->live_) {
        ref->live_ = true;
        // A component switched off and on before its Start is queued twice; RunStarts skips the
        // second entry because `started_` is set by then.
        if (!ref->started_) pendingStart_.push_back(ref);
        GameCode::Run("OnEnable", &component, [&] { ref->OnEnable(); });
    } else if (!shouldLive && ref->live_) {
        ref->live_ = false;
        StopRoutinesOf(*ref);
        GameCode::Run("OnDisable", &component, [&] { ref->OnDisable(); });
    }
}

void Engine::RunStarts() {
    // Starts may enable further components; theirs run in the same pass.
    while (!pendingStart_.empty()) {
        // The batch is moved out because a Start may add to the pending list while it is being
        // walked.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* component = ref.Get();
            // An entry that is no longer live is dropped without being marked started, so enabling
            // the component again queues it anew.
            if (!component || !component->live_ || component->started_) continue;
            component->started_ = true;
            GameCode::Run("Start", component, [component] { component->Start(); });
        }
    }
}

// Walks each loaded scene depth first, parents before children, with a stack instead of recursion.
// Siblings are pushed in reverse: for roots A and B, B goes on first, so A is popped first.
std::vector<Ref<Component>> Engine::LiveComponents() const {
    std::vector<Ref<Component>> live;
    std::vector<Node*> stack;
    for (Scene* scene : scenes_.LoadedScenes()) {
        for (auto it = scene->Roots().rbegin(); it != scene->Roots().rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            Node* node = stack.back();
            stack.pop_back();
            // An inactive node ends the walk of its whole subtree.
            if (!node->ActiveSelf()) continue;
            for (auto& component : node->Components()) {
                if (component->live_) live.emplace_back(component.get());
            }
            for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it) stack.push_back(it->get());
        }
    }
    return live;
}

// --- destroy and copy

void Engine::Destroy(Node& node) {
    // Destruction is only queued, so the node stays usable until the end of the step; the flag
    // keeps a second call from queuing it again.
    if (node.destroyPending_) return;
    node.destroyPending_ = true;
    destroyNodes_.emplace_back(node);
}

void Engine::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    destroyComponents_.emplace_back(component);
}

void Engine::ProcessDestroys() {
    // Destroy hooks may destroy more; keep going until nothing is pending.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        // Both queues are moved out before the walk, as hooks may add to them. A handle is empty
        // if its object already went with an earlier one.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components) {
            if (ref) DestroyNow(*ref);
        }
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        for (auto& ref : nodes) {
            if (ref) DestroyNow(*ref);
        }
    }
}

// Two passes over the subtree: all live components are disabled before the first OnDestroy runs.
// Components that never woke get no OnDestroy.
void Engine::CallDestroyHooks(Node& node) {
    std::vector<Ref<Component>> components;
    CollectComponentsPostOrder(node, components);
    for (auto& ref : components) {
        if (ref && ref->live_) {
            ref->live_ = false;
            StopRoutinesOf(*ref);
            GameCode::Run("OnDisable", ref.Get(), [&] { ref->OnDisable(); });
        }
    }
    for (auto& ref : components) {
        if (ref && ref->awoken_) {
            ref->awoken_ = false;
            GameCode::Run("OnDestroy", ref.Get(), [&] { ref->OnDestroy(); });
        }
    }
}

void Engine::DestroyNow(Node& node) {
    Ref<Node> ref(node);
    // The hooks run while the subtree is still attached, so they can reach parents and siblings;
    // they may also have destroyed the node, hence the check after them.
    CallDestroyHooks(node);
    if (!ref) return;
    std::unique_ptr<Node> owned;
    if (ref->Parent()) {
        owned = ref->Parent()->DetachChild(*ref);
    } else if (ref->GetScene()) {
        owned = ref->GetScene()->DetachRoot(*ref);
    }
    // `owned` ends the subtree here; a node with no owner belongs to whoever holds it.
}

void Engine::DestroyNow(Component& component) {
    Ref<Component> ref(component);
    if (ref->live_) {
        ref->live_ = false;
        StopRoutinesOf(*ref);
        GameCode::Run("OnDisable", &component, [&] { ref->OnDisable(); });
    }
    if (ref && ref->awoken_) {
        ref->awoken_ = false;
        GameCode::Run("OnDestroy", &component, [&] { ref->OnDestroy(); });
    }
    if (ref) ref->node_->DetachComponent(*ref);
}

// Copies a node under a parent. Within the build scope the copy is attached and its inner handles
// are re-pointed through the clone map; only then does reconciling wake it, so Awake sees a
// complete copy in its place.
Node& Engine::Instantiate(const Node& original, Node& parent) {
    CloneMap map;
    Node* copy = nullptr;
    {
        BuildScope scope(*this);
        auto cloned = original.Clone(map);
        cloned->SetName(original.Name() + "(Clone)");
        cloned->parent_ = &parent;
        cloned->SetSceneRecursive(parent.GetScene());
        copy = cloned.get();
        parent.children_.push_back(std::move(cloned));
        for (auto& component : copy->GetComponentsInChildren<Component>(true)) component->OnInstantiated(map);
    }
    Node::MarkChanged();
    parent.ChildrenChanged();
    Reconcile(*copy);
    return *copy;
}

Node& Engine::Instantiate(const Node& original, Scene& scene) {
    CloneMap map;
    Node* copy = nullptr;
    {
        BuildScope scope(*this);
        auto cloned = original.Clone(map);
        cloned->SetName(original.Name() + "(Clone)");
        // The scene takes ownership of the copy, so only a plain pointer is kept for the steps
        // that follow.
        copy = &scene.AdoptRoot(std::move(cloned));
        for (auto& component : copy->GetComponentsInChildren<Component>(true)) component->OnInstantiated(map);
    }
    Reconcile(*copy);
    return *copy;
}

// --- routines

RoutineHandle Engine::StartRoutine(Component& host, Routine routine) {
    auto running = std::make_unique<Running>();
    running->id = ++nextRoutine_;
    running->host = Ref<Component>(host);
    running->routine = std::move(routine);
    // Entries live on the heap, so this reference stays valid when the routine's first stretch
    // starts other routines and the vector grows.
    Running& entry = *running;
    routines_.push_back(std::move(running));
    // A routine runs at once up to its first wait.
    if (entry.routine.Advance(Routine::Phase::Update)) entry.stopped = true;
    return entry.id;
}

// Only marks the entry: a routine may stop itself, and its frame must not be freed while it runs.
// An unknown handle changes nothing.
void Engine::StopRoutine(RoutineHandle handle) {
    for (auto& running : routines_) {
        if (running->id == handle) running->stopped = true;
    }
}

void Engine::StopRoutinesOf(const Component& host) {
    for (auto& running : routines_) {
        if (running->host.Get() == &host) running->stopped = true;
    }
}

void Engine::AdvanceRoutines(Routine::Phase phase) {
    // Routines started meanwhile are appended and wait for the next pass.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries are reached by index because the vector may grow during the loop, which would
        // invalidate iterators.
        Running& running = *routines_[i];
        if (running.stopped) continue;
        Component* host = running.host.Get();
        // A routine ends with its host, even if the host was destroyed without stopping it.
        if (!host || !host->live_) {
            running.stopped = true;
            continue;
        }
        if (running.routine.Advance(phase)) running.stopped = true;
    }
    // Frames of finished or stopped routines end here, outside any of them.
    std::vector<std::unique_ptr<Running>> keep;
    std::vector<std::unique_ptr<Running>> finished;
    for (auto& running : routines_) (running->stopped ? finished : keep).push_back(std::move(running));
    routines_ = std::move(keep);
    // Freed only after `routines_` is whole again, so destructors in these frames that start or
    // stop routines find a valid list.
    finished.clear();
}

}  // namespace engine
