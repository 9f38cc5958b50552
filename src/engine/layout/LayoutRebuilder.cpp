#include "engine/layout/LayoutRebuilder.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/layout/LayoutController.h"
#include "engine/layout/LayoutSource.h"

namespace engine {

namespace {

// A layout that keeps changing its own input (a fitter fighting a stretch) is left after this many rounds a
// rebuild; the next frame goes on with it.
constexpr int MaxRounds = 4;

template <class T>
std::vector<T*> Enabled(const Node& node) {
    std::vector<T*> found;
    for (auto& component : node.Components()) {
        if (!component->Enabled()) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
}

bool HasController(const Node& node) {
    for (auto& component : node.Components()) {
        if (component->Enabled() && dynamic_cast<const LayoutController*>(component.get())) return true;
    }
    return false;
}

// The node whose layout `node`'s size feeds: a controller on its parent or grandparent that depends on it.
Node* DrivingNode(const Node& node) {
    Node* parent = node.Parent();
    for (Node* up : {parent, parent ? parent->Parent() : nullptr}) {
        if (!up) continue;
        for (auto& component : up->Components()) {
            auto* controller = dynamic_cast<const LayoutController*>(component.get());
            if (controller && component->Enabled() && controller->DependsOn(node)) return up;
        }
    }
    return nullptr;
}

int Depth(const Node& node) {
    int depth = 0;
    for (const Node* up = node.Parent(); up; up = up->Parent()) ++depth;
    return depth;
}

Vector2 SizeOf(const Node& node) {
    Rect rect = node.LocalRect();
    return {rect.width, rect.height};
}

// Reaches every node the controllers below reach, so no controller lays out with stale sizes.
void Calculate(Node& node, Axis axis) {
    auto sources = Enabled<LayoutSource>(node);
    // Below a node that neither asks nor controls, nothing feeds this layout.
    if (sources.empty() && !HasController(node)) return;
    for (auto& child : node.Children()) {
        if (child->ActiveSelf()) Calculate(*child, axis);
    }
    for (LayoutSource* source : sources) source->CalculateLayoutInput(axis);
}

}  // namespace

class LayoutRebuilder::Stage : public FrameStage {
public:
    std::vector<Ref<Node>> marked;
    std::vector<Ref<LayoutController>> watched;

    void Run() override { RebuildMarked(); }
};

LayoutRebuilder::Stage* LayoutRebuilder::StageOf(bool install) {
    if (!Engine::Exists()) return nullptr;
    Engine& engine = Engine::Current();
    auto* stage = dynamic_cast<Stage*>(engine.LayoutStage());
    if (!stage && install) {
        auto made = std::make_unique<Stage>();
        stage = made.get();
        engine.SetLayoutStage(std::move(made));
    }
    return stage;
}

void LayoutRebuilder::MarkLayoutForRebuild(Node& node) {
    Node* root = HasController(node) ? &node : nullptr;
    for (Node* up = DrivingNode(node); up; up = DrivingNode(*up)) root = up;
    if (!root) return;
    Stage* stage = StageOf(true);
    if (!stage) return;
    if (stage->marked.empty() || stage->marked.back().Get() != root) stage->marked.emplace_back(*root);
}

void LayoutRebuilder::Watch(LayoutController& controller) {
    if (Stage* stage = StageOf(true)) stage->watched.emplace_back(controller);
}

void LayoutRebuilder::Unwatch(LayoutController& controller) {
    if (Stage* stage = StageOf(false)) {
        std::erase_if(stage->watched,
                      [&](const Ref<LayoutController>& ref) { return !ref || ref.Get() == &controller; });
    }
}

void LayoutRebuilder::RebuildMarked() {
    Stage* stage = StageOf(false);
    if (!stage) return;
    for (int round = 0; round < MaxRounds; ++round) {
        // Sizes can change only where something changed since the last drawing.
        if (Node::HasChanged()) {
            for (auto& ref : stage->watched) {
                LayoutController* controller = ref.Get();
                if (!controller || !controller->IsLive()) continue;
                if (!(SizeOf(controller->GetNode()) == controller->laidOutSize_)) {
                    MarkLayoutForRebuild(controller->GetNode());
                }
            }
        }
        if (stage->marked.empty()) return;
        std::vector<Node*> roots;
        std::set<Node*> seen;
        for (auto& ref : stage->marked) {
            Node* root = ref.Get();
            if (root && root->GetScene() && root->ActiveInHierarchy() && seen.insert(root).second) {
                roots.push_back(root);
            }
        }
        stage->marked.clear();
        // Outer layouts first: they set the sizes inner ones start from.
        std::stable_sort(roots.begin(), roots.end(), [](Node* a, Node* b) { return Depth(*a) < Depth(*b); });
        std::vector<Ref<Node>> alive(roots.begin(), roots.end());
        for (auto& root : alive) {
            if (root) Rebuild(*root);
        }
    }
}

void LayoutRebuilder::ForceRebuild(Node& node) {
    if (node.ActiveInHierarchy()) RebuildTree(node, true);
}

// Layouts nested under a node that controls nothing are outermost layouts of their own.
void LayoutRebuilder::RebuildTree(Node& node, bool outermost) {
    if (HasController(node) && (outermost || !DrivingNode(node))) Rebuild(node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (node.Child(i)->ActiveSelf()) RebuildTree(*node.Child(i), false);
    }
}

void LayoutRebuilder::Rebuild(Node& root) {
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        Calculate(root, axis);
        // Controllers, parents first: those of a node's own rect before those of its children's.
        std::vector<Node*> pending{&root};
        while (!pending.empty()) {
            Node* node = pending.back();
            pending.pop_back();
            auto controllers = Enabled<LayoutController>(*node);
            if (controllers.empty()) continue;
            std::stable_partition(controllers.begin(), controllers.end(),
                                  [](LayoutController* controller) { return controller->ControlsSelf(); });
            for (LayoutController* controller : controllers) controller->SetLayout(axis);
            if (axis == Axis::Vertical) {
                for (LayoutController* controller : controllers) controller->laidOutSize_ = SizeOf(*node);
            }
            for (std::size_t i = node->ChildCount(); i-- > 0;) {
                if (node->Child(i)->ActiveSelf()) pending.push_back(node->Child(i));
            }
        }
    }
}

}  // namespace engine
