#pragma once
#include <vector>

#include "engine/Object.h"

namespace vellora {

// The data assets that are loaded, in the order they were loaded. Data loading registers each asset it loads;
// the list holds them weakly, so an asset that is destroyed drops out by itself.
class LoadedDataAssets {
public:
    // Registering an asset that is already listed changes nothing.
    static void Register(engine::Object& asset);

    // The first loaded asset of type T (or of a type derived from it); null when none is loaded.
    template <class T>
    static T* FirstOfType() {
        for (const auto& entry : Entries()) {
            if (auto* match = dynamic_cast<T*>(entry.Get())) return match;
        }
        return nullptr;
    }

private:
    static std::vector<engine::Ref<engine::Object>>& Entries();
};

}  // namespace vellora
