#pragma once
#include "core/singletons/LoadedDataAssets.h"
#include "engine/Object.h"

namespace vellora {

// Base of a data asset looked up by type: the first loaded asset of type T, kept until it is destroyed.
template <class T>
class SingletonDataAsset : public engine::Object {
public:
    // Null when no asset of type T is loaded; callers load it first.
    static T* Instance() {
        if (!_instance) _instance = LoadedDataAssets::FirstOfType<T>();
        return _instance.Get();
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace vellora
