#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"

namespace engine {

class Component;
class Node;

// A piece of the frame that a front-end or the interface layer plugs in (input routing, rendering).
class FrameStage {
public:
    virtual ~FrameStage() = default;
    virtual void Run() = 0;
};

// The running engine: scenes, the component lifecycle, routines and the frame. One exists at a time; tests
// make their own.
//
// A frame: time advances; posted work runs; scene loads advance; layouts marked for rebuilding are rebuilt; input
// is routed; pending Starts run; Update; routines waiting on time, frames or predicates; LateUpdate; layouts are
// rebuilt again; rendering; end-of-frame routines; deferred destroys.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    SceneManager& Scenes() { return scenes_; }

    // Runs one frame of `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    // Runs frames of `delta` until `seconds` of real time have passed.
    void Run(double seconds, float delta = 1.0f / 60.0f);

    void SetInputStage(std::unique_ptr<FrameStage> stage) { input_ = std::move(stage); }
    void SetRenderStage(std::unique_ptr<FrameStage> stage) { render_ = std::move(stage); }
    FrameStage* RenderStage() const { return render_.get(); }
    // Runs before input is routed and before rendering, so both see rects that are laid out.
    void SetLayoutStage(std::unique_ptr<FrameStage> stage) { layout_ = std::move(stage); }
    FrameStage* LayoutStage() const { return layout_.get(); }

    // Destroy at the end of the frame.
    void Destroy(Node& node);
    void Destroy(Component& component);
    // Copies `original` under `parent` (last child); awake and enable run after the whole copy exists.
    Node& Instantiate(const Node& original, Node& parent);
    Node& Instantiate(const Node& original, Scene& scene);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* scene : scenes_.LoadedScenes()) {
            for (auto& root : scene->Roots()) {
                if (auto* found = root->GetComponentInChildren<T>(includeInactive)) return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Scene* scene : scenes_.LoadedScenes()) {
            for (auto& root : scene->Roots()) {
                auto more = root->GetComponentsInChildren<T>(includeInactive);
                found.insert(found.end(), more.begin(), more.end());
            }
        }
        return found;
    }

    // Brings the hooks of every component in `node`'s subtree in line with its state. Called by the tree
    // whenever activity, enabled flags or parents change; held back while a scene or a copy is being built.
    void Reconcile(Node& node);
    void Reconcile(Component& component);

    // While held, no hook runs; the release reconciles what was built.
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine) : engine_(engine) { ++engine_.building_; }
        ~BuildScope() { --engine_.building_; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

private:
    friend class Component;
    friend class SceneManager;

    struct Running {
        RoutineHandle id;
        Ref<Component> host;
        Routine routine;
        bool stopped = false;
    };

    RoutineHandle StartRoutine(Component& host, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& host);
    void AdvanceRoutines(Routine::Phase phase);

    void ReconcileOne(Component& component);
    void RunStarts();
    std::vector<Ref<Component>> LiveComponents() const;
    void ProcessDestroys();
    void DestroyNow(Node& node);
    void DestroyNow(Component& component);
    void CallDestroyHooks(Node& node);

    SceneManager scenes_;
    std::unique_ptr<FrameStage> input_;
    std::unique_ptr<FrameStage> render_;
    std::unique_ptr<FrameStage> layout_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<std::unique_ptr<Running>> routines_;
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
    RoutineHandle nextRoutine_ = 0;
    int building_ = 0;
};

}  // namespace engine
