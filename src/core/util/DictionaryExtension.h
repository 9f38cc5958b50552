#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace vellora {

// Showing and hiding the scene objects of a map (values: engine::Ref<engine::Node> or engine::Node*; objects
// already destroyed are skipped).
class DictionaryExtension {
public:
    // Shows (`status` true) or hides every object of the map.
    template <class Map>
    static void SetDictObjects(const Map& objects, bool status) {
        for (const auto& [key, object] : objects) SetActive(object, status);
    }

    // Hides every object, then shows the one under `key`; a missing key logs an error.
    template <class Map>
    static void DisableAllEnableOne(const Map& objects, const typename Map::key_type& key) {
        SetDictObjects(objects, false);
        auto found = objects.find(key);
        if (found == objects.end()) {
            engine::Log::Error("Could not find " + KeyText(key) + " in dictionary" + TypeName<Map>());
            return;
        }
        SetActive(found->second, true);
    }

private:
    static void SetActive(engine::Node* node, bool active) {
        if (node) node->SetActive(active);
    }
    static void SetActive(const engine::Ref<engine::Node>& node, bool active) { SetActive(node.Get(), active); }

    template <class Key>
    static std::string KeyText(const Key& key) {
        if constexpr (std::is_enum_v<Key>) {
            return std::to_string(static_cast<std::underlying_type_t<Key>>(key));
        } else if constexpr (std::is_arithmetic_v<Key>) {
            return std::to_string(key);
        } else {
            return std::string(key);
        }
    }

    template <class T>
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                    std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }
};

}  // namespace vellora
