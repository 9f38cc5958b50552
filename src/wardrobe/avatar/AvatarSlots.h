#pragma once
#include <initializer_list>
#include <vector>

#include "engine/Object.h"
#include "wardrobe/avatar/IDressupImage.h"
#include "wardrobe/catalogue/VLWardrobeEnums.h"

namespace vellora {

// The slots of one body by slot type, as the slot rules reach them: a type without a slot is skipped.
class AvatarSlots {
public:
    using ImageType = VLWardrobeEnums::ImageType;

    explicit AvatarSlots(const std::vector<engine::Ref<IDressupImage>>& slots) : slots_(slots) {}

    // The slot of `type`; null when the body has none.
    IDressupImage* operator[](ImageType type) const;
    // Hides each slot.
    void Off(std::initializer_list<ImageType> types) const;
    // Brings back each slot's last item.
    void Back(std::initializer_list<ImageType> types) const;

private:
    const std::vector<engine::Ref<IDressupImage>>& slots_;
};

}  // namespace vellora
