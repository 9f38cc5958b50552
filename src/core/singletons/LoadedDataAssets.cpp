/*
 * Keeps one shared list of registered assets. Each registration first drops references whose asset
 * is gone, then adds the new asset unless it is already listed.
 */
#include "core/singletons/LoadedDataAssets.h"

#include <algorithm>

namespace vellora {

std::vector<engine::Ref<engine::Object>>& LoadedDataAssets::Entries() {
    static std::vector<engine::Ref<engine::Object>> entries;
    return entries;
}

void LoadedDataAssets::Register(engine::Object& asset) {
    auto& entries = Entries();
    std::erase_if(entries, [](const engine::Ref<engine::Object>& entry) { return !entry; });
    if (std::find(entries.begin(), entries.end(), &asset) == entries.end()) entries.emplace_back(asset);
}

}  // namespace vellora
