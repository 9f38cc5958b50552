#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace vellora {

// Base of a manager that exists once for the whole run and registers itself as it wakes. T derives from
// PersistentSingleton<T> and names itself with `static constexpr std::string_view TypeName`, which names the
// object made for it.
template <class T>
class PersistentSingleton : public engine::Component {
public:
    // The registered T: else the first T found in the loaded scenes, else a new T on a new object named
    // <TypeName>, which registers itself as it wakes. A registered T that has been destroyed is looked up again.
    static T& Instance() {
        if (!instance) {
            engine::Engine& running = engine::Engine::Current();
            T* found = running.FindObjectOfType<T>();
            if (!found) {
                auto& scenes = running.Scenes();
                engine::Scene& scene = scenes.ActiveScene() ? *scenes.ActiveScene() : scenes.PersistentScene();
                found = &scene.CreateRoot(std::string(T::TypeName)).template AddComponent<T>();
            }
            // Normally registered by now; not while a scene is being built, when waking is held back.
            if (!instance) instance = found;
        }
        return *instance;
    }

protected:
    // When created: a second T removes its whole object; the first registers and survives scene changes.
    // A T that overrides this calls it first.
    void Awake() override {
        engine::Engine& running = engine::Engine::Current();
        if (instance && instance.Get() != this) {
            running.Destroy(GetNode());
            return;
        }
        instance = static_cast<T*>(this);
        running.Scenes().DontDestroyOnLoad(GetNode());
    }

    // False for a second T on its way out.
    bool IsRegisteredInstance() const { return instance.Get() == this; }

private:
    static inline engine::Ref<T> instance;
};

}  // namespace vellora
