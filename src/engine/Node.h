#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Object.h"

namespace engine {

class Scene;

// A node of the scene tree: a name, an active flag, a rect, ordered children it owns and components it owns.
class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name);

    // --- tree
    Node* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    Node& AddChild(std::string name);
    // Moves this node under `parent` (nullptr: not allowed for scene roots; use the scene) at `index` (-1: last).
    void SetParent(Node& parent, int index = -1);
    std::size_t ChildCount() const { return children_.size(); }
    Node* Child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    std::size_t ActiveChildCount() const;
    // A descendant by a relative path of names joined with "/" ("Panel/Buy"); nullptr when none.
    Node* Find(std::string_view path) const;
    // The path from the scene root, names joined with "/".
    std::string Path() const;
    bool IsAncestorOf(const Node& other) const;

    // --- activity
    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;

    // --- rect
    RectTransform& Rect() {
        MarkChanged();
        return rect_;
    }
    const RectTransform& Rect() const { return rect_; }
    // The node's rect on the screen, after the scales of the node and its ancestors.
    engine::Rect WorldRect() const;
    // The node's rect on the screen as if no node were scaled: where and how large layout makes it.
    engine::Rect LocalRect() const;
    // The product of the local scales of the node and its ancestors.
    Vector2 WorldScale() const;

    // --- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        if constexpr (std::is_copy_constructible_v<T>) {
            component->cloner_ = [](const Component& original) -> std::unique_ptr<Component> {
                auto copy = std::make_unique<T>(static_cast<const T&>(original));
                copy->cloner_ = original.cloner_;
                return copy;
            };
        }
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || ActiveInHierarchy()) {
            if (auto* found = GetComponent<T>()) return found;
        }
        for (auto& child : children_) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Node* node = this; node; node = node->parent_) {
            if (auto* found = node->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }

    // Deep copy of a subtree; copies components that are copyable (others make the copy fail).
    std::unique_ptr<Node> Clone(CloneMap& map) const;

    // Tells the renderer that something visible changed; it reads and clears the mark once a frame.
    static void MarkChanged() { changed_ = true; }
    static bool HasChanged() { return changed_; }
    static bool TakeChanged() {
        bool was = changed_;
        changed_ = false;
        return was;
    }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    // Tells the components of this node that its children changed.
    void ChildrenChanged();
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<Node> DetachChild(Node& child);
    std::unique_ptr<Component> DetachComponent(Component& component);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        for (auto& child : children_) child->CollectInChildren(found, includeInactive);
    }

    static inline bool changed_ = true;

    std::string name_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    RectTransform rect_;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
