#include "wardrobe/avatar/VLDressupScarfImage.h"

#include "engine/Node.h"

namespace vellora {

bool VLDressupScarfImage::SetImage(const WardrobeItem& item) {
    if (!VLDressupToggleImage::SetImage(item)) return false;
    // A scarf without a mask of its own shows none: an image without a sprite would cover the hair with a plain
    // rectangle.
    if (item.MaskSprite.empty()) {
        Hide(HairMask);
    } else {
        Show(HairMask, WornPicture(item, item.MaskSprite));
        if (engine::Image* mask = HairMask.Get()) mask->GetNode().SetActive(true);
    }
    return true;
}

void VLDressupScarfImage::DisableImage() {
    VLDressupToggleImage::DisableImage();
    Hide(HairMask);
    if (engine::Image* mask = HairMask.Get()) mask->GetNode().SetActive(false);
}

void VLDressupScarfImage::OnInstantiated(const engine::CloneMap& map) {
    VLDressupToggleImage::OnInstantiated(map);
    HairMask = map.Remap(HairMask);
}

}  // namespace vellora
