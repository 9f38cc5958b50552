#pragma once
#include <cstdint>
#include <span>

#include "core/save/VLPlayerData.h"
#include "wardrobe/catalogue/VLWardrobeEnums.h"

namespace vellora {

// What a blank avatar of each gender wears, and which items the blank reset of the player's own avatar marks
// as bought. The ids name items of that gender's catalogue, which must be of the slot type given here.
class StarterOutfit {
public:
    struct Item {
        std::int32_t id;
        VLWardrobeEnums::ImageType type;
        bool worn;  // false: bought, not worn
    };

    // The starter items of `gender`, in the order their flags are set and the worn ones put on. Throws
    // std::out_of_range for a gender of neither kind.
    static std::span<const Item> Of(VLPlayerData::Gender gender);
};

}  // namespace vellora
