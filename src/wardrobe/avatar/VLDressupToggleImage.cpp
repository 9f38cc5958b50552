/*
 * Turns wearing into a toggle by testing whether the slot already shows the same item.
 */
#include "wardrobe/avatar/VLDressupToggleImage.h"

namespace vellora {

bool VLDressupToggleImage::SetImage(const WardrobeItem& item) {
    if (Wears(item)) {
        // Virtual, so a derived slot's extra layers are hidden as well.
        DisableImage();
        return false;
    }
    Wear(item);
    return true;
}

void VLDressupToggleImage::SetLastActive() {
    if (_lastActiveId == None) return DisableImage();
    _id = _lastActiveId;
    Paint(Image, _lastActiveSprite);
}

}  // namespace vellora
