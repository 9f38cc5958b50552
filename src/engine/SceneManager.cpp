/*
 * Builds scenes by name and keeps one current scene beside a persistent one that loads leave in
 * place. LoadScene tears down the current scene, runs the registered builder, wakes the roots and
 * then announces the scene. Asynchronous loads wait in a queue; Advance moves only the front one,
 * a step per call, and ends in the same LoadScene.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>(PersistentSceneName)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }

Scene& SceneManager::LoadScene(const std::string& name) {
    // Looked up before anything is unloaded, so an unknown name throws and leaves the current
    // scene intact.
    auto builder = builders_.find(name);
    if (builder == builders_.end()) throw std::invalid_argument("Scene '" + name + "' is not registered");
    UnloadAll();
    current_ = std::make_unique<Scene>(name);
    active_ = current_.get();
    Engine& engine = Engine::Current();
    {
        Engine::BuildScope scope(engine);
        builder->second(*current_);
    }
    // Awake and enable run once the whole scene exists, root by root; nodes the builder moved to the
    // persistent scene wake with them.
    // Taken first: a root that moves itself to the persistent scene while it wakes must not make the next one
    // be skipped.
    std::vector<Ref<Node>> roots;
    for (Scene* scene : {current_.get(), persistent_.get()}) {
        for (auto& root : scene->Roots()) roots.emplace_back(root.get());
    }
    for (auto& root : roots) {
        if (root) engine.Reconcile(*root);
    }
    sceneLoaded.Invoke(*current_);
    return *current_;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) throw std::invalid_argument("Scene '" + name + "' is not registered");
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back({name, operation});
    return operation;
}

void SceneManager::Advance() {
    if (pending_.empty()) return;
    PendingLoad& load = pending_.front();
    auto operation = load.operation;
    // Progress goes 0.3, 0.6, 0.9 over three calls, so the fourth is the earliest that can
    // activate the scene.
    if (operation->progress < 0.9f) {
        operation->progress = std::min(0.9f, operation->progress + 0.3f);
        return;
    }
    // A load held back here also holds back those queued behind it.
    if (!operation->allowSceneActivation) return;
    std::string name = load.name;
    // The entry goes before the load runs, since callbacks may queue further loads. That ends the
    // life of the load reference, hence the copies of the name and operation.
    pending_.erase(pending_.begin());
    LoadScene(name);
    operation->progress = 1.0f;
    operation->isDone = true;
    operation->completed.Invoke();
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes;
    if (current_) scenes.push_back(current_.get());
    scenes.push_back(persistent_.get());
    return scenes;
}

// Climbs to the topmost ancestor, so the whole tree around the node moves. A tree that is already
// persistent is left as it is.
void SceneManager::DontDestroyOnLoad(Node& node) {
    Node* root = &node;
    while (root->Parent()) root = root->Parent();
    Scene* from = root->GetScene();
    if (from == persistent_.get()) return;
    std::unique_ptr<Node> owned = from ? from->DetachRoot(*root) : nullptr;
    if (!owned) {
        Log::Warning("DontDestroyOnLoad: " + root->Name() + " is not a root of a loaded scene");
        return;
    }
    persistent_->AdoptRoot(std::move(owned));
}

// The current scene is searched first, so its node wins when the persistent scene has the same
// path.
Node* SceneManager::Find(std::string_view path) const {
    for (Scene* scene : LoadedScenes()) {
        if (Node* node = scene->Find(path)) return node;
    }
    return nullptr;
}

// Destroys the roots from last to first, reading the list afresh each turn instead of holding an
// iterator across DestroyNow.
void SceneManager::UnloadAll() {
    if (!current_) return;
    Engine& engine = Engine::Current();
    while (current_ && !current_->Roots().empty()) engine.DestroyNow(*current_->Roots().back());
    current_.reset();
    active_ = nullptr;
}

}  // namespace engine
