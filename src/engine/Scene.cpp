/*
 * Owns the root nodes of one scene, gives them up whole when they move elsewhere, and finds nodes
 * by path.
 */
#include "engine/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

Node& Scene::CreateRoot(std::string name) { return AdoptRoot(std::make_unique<Node>(std::move(name))); }

Node& Scene::AdoptRoot(std::unique_ptr<Node> node) {
    node->parent_ = nullptr;
    node->SetSceneRecursive(this);
    roots_.push_back(std::move(node));
    Node::MarkChanged();
    return *roots_.back();
}

std::unique_ptr<Node> Scene::DetachRoot(Node& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    Node::MarkChanged();
    return owned;
}

// Only the first root with a matching name is searched: for "Menu/Shop/Buy" the root Menu looks up
// "Shop/Buy", and a later root also named Menu is not tried.
Node* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->Name() == first) {
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

}  // namespace engine
