/*
 * Keeps a handbag's back and front layers in step with its main picture: the toggling base class
 * decides whether the bag goes on or off, and the overrides here apply the same outcome to the two
 * extra images.
 */
#include "wardrobe/avatar/VLDressupHandbagImage.h"

namespace vellora {

bool VLDressupHandbagImage::SetImage(const WardrobeItem& item) {
    // Taking it off hides all three layers (DisableImage).
    if (!VLDressupToggleImage::SetImage(item)) return false;
    if (item.AdditionaSprites.size() < 2) {
        // Cleared so that a later SetLastActive does not put the previous bag's layers with this
        // one.
        lastBack_ = lastFront_ = {};
        Hide(HandbagBack);
        Hide(HandbagFront);
        return true;
    }
    lastBack_ = WornPicture(item, item.AdditionaSprites[0]);
    lastFront_ = WornPicture(item, item.AdditionaSprites[1]);
    Show(HandbagBack, lastBack_);
    Show(HandbagFront, lastFront_);
    return true;
}

void VLDressupHandbagImage::DisableImage() {
    VLDressupToggleImage::DisableImage();
    Hide(HandbagBack);
    Hide(HandbagFront);
}

void VLDressupHandbagImage::SetLastActive() {
    VLDressupToggleImage::SetLastActive();
    // Nothing was remembered: the base call went to DisableImage, which has already hidden the
    // layers.
    if (_id == None) return;
    // Paint rather than Show, matching the base class, so the layers stay shown or hidden as they
    // were.
    Paint(HandbagBack, lastBack_);
    Paint(HandbagFront, lastFront_);
}

void VLDressupHandbagImage::ForgetLastActive() {
    VLDressupToggleImage::ForgetLastActive();
    lastBack_ = lastFront_ = {};
}

void VLDressupHandbagImage::OnInstantiated(const engine::CloneMap& map) {
    VLDressupToggleImage::OnInstantiated(map);
    HandbagFront = map.Remap(HandbagFront);
    HandbagBack = map.Remap(HandbagBack);
}

}  // namespace vellora
