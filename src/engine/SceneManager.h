#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Scene.h"

namespace engine {

// A scene load in progress. Progress climbs to 0.9 while loading; it stays there until activation is allowed,
// then the scene is built, progress reads 1 and the operation is done.
class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    Event<> completed;
};

// Scene builders by name, the loaded scenes and the persistent scene of nodes that survive loads.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;

    // Replaces the loaded scenes (but the persistent one) by `name`, at once.
    Scene& LoadScene(const std::string& name);
    // The same, spread over frames.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    Scene* ActiveScene() const { return active_; }
    Scene& PersistentScene() { return *persistent_; }
    // Loaded scenes, the active one first and the persistent one last.
    std::vector<Scene*> LoadedScenes() const;
    // Moves a root node into the persistent scene.
    void DontDestroyOnLoad(Node& node);
    // A node by path in any loaded scene.
    Node* Find(std::string_view path) const;

    Event<Scene&> sceneLoaded;

private:
    friend class Engine;
    void Advance();  // once a frame, before the updates
    void UnloadAll();

    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
    };

    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<PendingLoad> pending_;
};

}  // namespace engine
