/*
 * Keeps the scene tree consistent while nodes are added, moved, reordered, switched on or off and
 * copied, and works out where a node lands on the screen. A node in the tree is owned by one
 * vector, its parent's children or the scene's roots, so a move takes the unique_ptr out of one
 * and puts it into another. A move or an activity change ends by reconciling with the engine, so
 * lifecycle hooks find the tree already updated. Rects are not cached: each query walks up to the
 * root.
 */
#include "engine/Node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {

namespace {
// Nodes can be built and changed without an engine; no hooks are reconciled then.
void Reconcile(Node& node) {
    if (Engine::Exists()) Engine::Current().Reconcile(node);
}

// The node's rect in its parent's unscaled frame, and the transform from that frame to the screen.
struct Frame {
    Rect local;
    // A point p of the unscaled frame is at p * scale + offset on the screen, per axis.
    float scaleX = 1.0f, scaleY = 1.0f, offsetX = 0.0f, offsetY = 0.0f;
};

Frame ComputeFrame(const Node& node) {
    Frame parent;
    if (node.Parent()) {
        parent = ComputeFrame(*node.Parent());
    } else {
        // A node without a parent is laid out against the whole screen, with scale 1 and offset 0.
        parent.local = {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    }
    const RectTransform& rect = node.Rect();
    Frame frame;
    frame.local = rect.Layout(parent.local);
    // Scale about the pivot, then apply the parent's transform.
    float pivotX = frame.local.x + rect.pivot.x * frame.local.width;
    float pivotY = frame.local.y + rect.pivot.y * frame.local.height;
    // The offset keeps the pivot fixed: with a pivot at 50, a local scale of 2 and an unscaled
    // parent it is 50 - 100 = -50, and 50 * 2 - 50 is 50 again. Rotation plays no part here.
    frame.scaleX = parent.scaleX * rect.localScale.x;
    frame.scaleY = parent.scaleY * rect.localScale.y;
    frame.offsetX = parent.scaleX * (pivotX - pivotX * rect.localScale.x) + parent.offsetX;
    frame.offsetY = parent.scaleY * (pivotY - pivotY * rect.localScale.y) + parent.offsetY;
    return frame;
}
}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

void Node::SetName(std::string name) {
    name_ = std::move(name);
    MarkChanged();
}

// Needs no reconcile, as the new node has no components yet.
Node& Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(std::move(name));
    child->parent_ = this;
    child->scene_ = scene_;
    children_.push_back(std::move(child));
    MarkChanged();
    ChildrenChanged();
    return *children_.back();
}

// Hands ownership to the caller, or returns null when the node is not a direct child. The scene
// pointer stays as it was; SetParent updates it for the whole subtree.
std::unique_ptr<Node> Node::DetachChild(Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    ChildrenChanged();
    return owned;
}

void Node::SetParent(Node& parent, int index) {
    // Checked before anything is detached, so a refused move leaves the tree untouched; a cycle
    // would make every walk up the parents endless.
    if (&parent == this || IsAncestorOf(parent)) throw std::logic_error("Node " + name_ + " cannot move under itself");
    std::unique_ptr<Node> owned;
    if (parent_) {
        owned = parent_->DetachChild(*this);
    } else if (scene_) {
        owned = scene_->DetachRoot(*this);
    }
    // Reached by a node that neither a parent nor a scene holds, such as a fresh clone, whose
    // owner is a unique_ptr elsewhere.
    if (!owned) throw std::logic_error("Node " + name_ + " has no owner to move from");
    owned->parent_ = &parent;
    auto& siblings = parent.children_;
    // The index counts the siblings after the node was taken out. Moving A of A, B, C to 2 under
    // the same parent leaves B, C and gives B, C, A.
    auto at = index < 0 || static_cast<std::size_t>(index) > siblings.size() ? siblings.end() : siblings.begin() + index;
    siblings.insert(at, std::move(owned));
    SetSceneRecursive(parent.scene_);
    MarkChanged();
    parent.ChildrenChanged();
    Reconcile(*this);
}

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

int Node::SiblingIndex() const {
    // A node with neither parent nor scene searches its own children, does not find itself and
    // gets 0.
    const auto& siblings = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto* siblings = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!siblings) return;
    auto it = std::find_if(siblings->begin(), siblings->end(), [&](auto& c) { return c.get() == this; });
    auto owned = std::move(*it);
    siblings->erase(it);
    // Since the node is already out, the index is its final position: B of A, B, C, D moved to 2
    // gives A, C, B, D. Negative or too large means last.
    auto at = index < 0 || static_cast<std::size_t>(index) > siblings->size() ? siblings->end()
                                                                             : siblings->begin() + index;
    siblings->insert(at, std::move(owned));
    MarkChanged();
    if (parent_) parent_->ChildrenChanged();
}

// Gives 0 whenever this node or an ancestor is inactive, since each child is tested through the
// whole hierarchy.
std::size_t Node::ActiveChildCount() const {
    return static_cast<std::size_t>(
        std::count_if(children_.begin(), children_.end(), [](auto& c) { return c->ActiveInHierarchy(); }));
}

// Takes one name per round: "Panel/Buy" looks for Panel, then for Buy below it. Among siblings of
// the same name the first wins, inactive nodes are found too, and an empty path gives this node
// itself.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Node* next = nullptr;
        for (auto& child : node->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        node = next;
    }
    return const_cast<Node*>(node);
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

bool Node::IsAncestorOf(const Node& other) const {
    for (const Node* node = other.parent_; node; node = node->parent_) {
        if (node == this) return true;
    }
    return false;
}

void Node::SetActive(bool active) {
    // Setting the same value again must not notify the parent or reconcile.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    MarkChanged();
    if (parent_) parent_->ChildrenChanged();
    Reconcile(*this);
}

bool Node::ActiveInHierarchy() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->activeSelf_) return false;
    }
    return true;
}

Rect Node::WorldRect() const {
    Frame frame = ComputeFrame(*this);
    return {frame.local.x * frame.scaleX + frame.offsetX, frame.local.y * frame.scaleY + frame.offsetY,
            frame.local.width * frame.scaleX, frame.local.height * frame.scaleY};
}

Rect Node::LocalRect() const { return ComputeFrame(*this).local; }

Vector2 Node::WorldScale() const {
    Vector2 scale{1.0f, 1.0f};
    for (const Node* node = this; node; node = node->parent_) {
        scale.x *= node->rect_.localScale.x;
        scale.y *= node->rect_.localScale.y;
    }
    return scale;
}

void Node::ChildrenChanged() {
    // By index: a hook may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->OnChildrenChanged();
}

void Node::Attach(std::unique_ptr<Component> component) {
    component->node_ = this;
    // Taken before the move, which leaves the unique_ptr empty.
    Component& attached = *component;
    components_.push_back(std::move(component));
    MarkChanged();
    if (Engine::Exists()) Engine::Current().Reconcile(attached);
}

// Runs no hooks itself; the caller receives the component and decides when it dies.
std::unique_ptr<Component> Node::DetachComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == &component; });
    if (it == components_.end()) return nullptr;
    auto owned = std::move(*it);
    components_.erase(it);
    MarkChanged();
    return owned;
}

// The copy has no parent and no scene, and its components are placed directly instead of through
// Attach, so no hook runs while it is half built. The map is filled on the way, and handles can be
// remapped reliably only once the outermost call returns.
std::unique_ptr<Node> Node::Clone(CloneMap& map) const {
    auto copy = std::make_unique<Node>(name_);
    copy->activeSelf_ = activeSelf_;
    copy->rect_ = rect_;
    map.Add(this, copy.get());
    for (auto& component : components_) {
        if (!component->cloner_) {
            // The part copied so far is freed as the exception unwinds, but the map keeps pointers
            // to it and must not be used afterwards.
            throw std::logic_error("Node " + name_ + " holds a component that cannot be copied");
        }
        auto cloned = component->cloner_(*component);
        map.Add(component.get(), cloned.get());
        cloned->node_ = copy.get();
        copy->components_.push_back(std::move(cloned));
    }
    for (auto& child : children_) {
        auto childCopy = child->Clone(map);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

}  // namespace engine
