#pragma once
#include <span>

#include "core/save/VLPlayerData.h"
#include "engine/Geometry.h"
#include "wardrobe/catalogue/VLWardrobeEnums.h"

namespace vellora {

// How the layered avatar of each gender is made: its layers from the back to the front, and for each slot the
// kind of slot that wears it. Every layer covers the body's whole frame (BodySize), and every worn picture is
// drawn in that same frame, so the layers stack without offsets. A slot type that is not listed has no slot on
// that body.
class AvatarLayers {
public:
    using ImageType = VLWardrobeEnums::ImageType;

    // Plain: wearing always shows; Toggle: wearing the shown item takes it off; Scarf: toggling, with the hair
    // mask; Handbag: toggling, with the bag's back and front layers.
    enum class SlotClass { Plain, Toggle, Scarf, Handbag };
    // A slot's own layer, the body, the female hand (both skin coloured), and the extra layers of a scarf's or a
    // handbag's slot, whose type names the slot they belong to.
    enum class Kind { Body, Hand, Slot, HairMask, HandbagBack, HandbagFront };

    struct Layer {
        Kind kind;
        ImageType type = ImageType::FullDress;
        SlotClass slotClass = SlotClass::Plain;
    };

    // The frame of a body and of every layer on it, in canvas units before the avatar's scale.
    static constexpr engine::Vector2 BodySize{444.0f, 888.0f};
    // The palette slot of the body's and the hand's pictures that takes the skin tone.
    static constexpr const char* SkinSlot = "skin";
    static constexpr const char* FemaleBodySprite = "BodyFemale";
    static constexpr const char* FemaleHandSprite = "HandFemale";
    static constexpr const char* MaleBodySprite = "BodyMale";

    // The layers of `gender`, back first. Throws std::out_of_range for a gender of neither kind.
    static std::span<const Layer> Of(VLPlayerData::Gender gender);
};

}  // namespace vellora
