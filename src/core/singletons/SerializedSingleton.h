#pragma once
#include <mutex>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace vellora {

// Base of a service component that exists once for the whole run. T derives from SerializedSingleton<T> and
// names itself with `static constexpr std::string_view TypeName`, which names the object made for it.
template <class T>
class SerializedSingleton : public engine::Component {
public:
    // The single T: the one held, else the first T found in the loaded scenes (returned as it is), else a new
    // T on a new object "<TypeName> (Singleton)" that survives scene changes. A held T that has been destroyed
    // is looked up again.
    static T& Instance() {
        // Recursive: a T may ask for its own instance while it wakes, inside the creation below.
        std::lock_guard<std::recursive_mutex> guard(m_Lock);
        if (!m_Instance) {
            engine::Engine& running = engine::Engine::Current();
            if (T* found = running.FindObjectOfType<T>()) {
                m_Instance = found;
            } else {
                auto& scenes = running.Scenes();
                engine::Scene& scene = scenes.ActiveScene() ? *scenes.ActiveScene() : scenes.PersistentScene();
                engine::Node& node = scene.CreateRoot(std::string(T::TypeName) + " (Singleton)");
                m_Instance = &node.template AddComponent<T>();
                scenes.DontDestroyOnLoad(node);
            }
        }
        return *m_Instance;
    }

private:
    static inline std::recursive_mutex m_Lock;
    static inline engine::Ref<T> m_Instance;
};

}  // namespace vellora
