/*
 * Shows one item in one image and remembers its id and picture together, so that SetLastActive can
 * restore both after DisableImage.
 */
#include "wardrobe/avatar/VLDressupImage.h"

namespace vellora {

bool VLDressupImage::SetImage(const WardrobeItem& item) {
    Wear(item);
    return true;
}

void VLDressupImage::DisableImage() {
    Hide(Image);
    // The remembered id and sprite are kept, which is what lets SetLastActive undo this.
    _id = None;
}

void VLDressupImage::SetLastActive() {
    if (_lastActiveId == None) return DisableImage();
    _id = _lastActiveId;
    Show(Image, _lastActiveSprite);
}

void VLDressupImage::Wear(const WardrobeItem& item) {
    _lastActiveSprite = WornPicture(item, item.WornSprite());
    _id = _lastActiveId = item.ID;
    Show(Image, _lastActiveSprite);
}

void VLDressupImage::OnInstantiated(const engine::CloneMap& map) { Image = map.Remap(Image); }

}  // namespace vellora
