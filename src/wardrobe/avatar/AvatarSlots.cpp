/*
 * Looks up a body's slots by type and hides or restores them in groups, passing over types without
 * a slot.
 */
#include "wardrobe/avatar/AvatarSlots.h"

namespace vellora {

IDressupImage* AvatarSlots::operator[](ImageType type) const {
    // The type is the position in the list; one past its end yields null.
    const auto index = static_cast<std::size_t>(type);
    return index < slots_.size() ? slots_[index].Get() : nullptr;
}

void AvatarSlots::Off(std::initializer_list<ImageType> types) const {
    for (const ImageType type : types) {
        if (IDressupImage* slot = (*this)[type]) slot->DisableImage();
    }
}

void AvatarSlots::Back(std::initializer_list<ImageType> types) const {
    for (const ImageType type : types) {
        if (IDressupImage* slot = (*this)[type]) slot->SetLastActive();
    }
}

}  // namespace vellora
