#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"

namespace engine {

// A loaded scene: a name and the root nodes it owns.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Node& CreateRoot(std::string name);
    // Takes a node that has no parent as a root of this scene.
    Node& AdoptRoot(std::unique_ptr<Node> node);
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
    // A node by its path from a root ("MainMenu/ShopPanel/Buy"); nullptr when none.
    Node* Find(std::string_view path) const;

private:
    friend class Node;
    friend class Engine;
    friend class SceneManager;
    std::unique_ptr<Node> DetachRoot(Node& root);

    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace engine
