/*
 * Loads the five rings from one folder and makes sure that no two share a settings prefix.
 */
#include "core/rings/RingAssets.h"

#include <map>
#include <string>

#include "core/data/DataError.h"

namespace vellora {

RingAssets RingAssets::Load(const std::filesystem::path& folder) {
    RingAssets rings;
    std::map<std::string, std::filesystem::path> prefixes;
    // `prefixes` lives across the five calls, so each ring is compared with those loaded before
    // it: if travel.json repeated the prefix of food.json, the error would name both files.
    auto load = [&](const char* name) {
        const std::filesystem::path file = folder / name;
        auto ring = StackableItemsData::Load(file);
        // Two rings under one prefix would write each other's slots.
        auto [other, fresh] = prefixes.emplace(ring->uniquePrefNamingString, file);
        if (!fresh) {
            throw DataError(file.string() + ": uniquePrefNamingString: \"" + ring->uniquePrefNamingString +
                            "\" is the prefix of " + other->second.string() + " too");
        }
        return ring;
    };
    rings.meme = load("meme.json");
    rings.dressUp = load("dressup.json");
    rings.food = load("food.json");
    rings.premium = load("premium.json");
    rings.travel = load("travel.json");
    return rings;
}

}  // namespace vellora
