/*
 * Gives the avatar's slot classes their shared drawing steps: a slot builds a picture from an item
 * with WornPicture, puts it on an image with Paint or Show, and takes it away with Hide.
 */
#include "wardrobe/avatar/IDressupImage.h"

#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {

// Leaves _id alone: an item on show stays on show, and what is dropped is what SetLastActive could
// bring back.
void IDressupImage::ForgetLastActive() {
    _lastActiveId = None;
    _lastActiveSprite = {};
}

void IDressupImage::Paint(const engine::Ref<engine::Image>& image, const Picture& picture) {
    engine::Image* painted = image.Get();
    if (!painted) return;
    painted->SetArtFile(WardrobeSpriteNames::File(picture.sprite));
    painted->SetSlotColors(picture.colors);
}

// Paints before enabling, so the image does not come on with its former picture.
void IDressupImage::Show(const engine::Ref<engine::Image>& image, const Picture& picture) {
    Paint(image, picture);
    if (engine::Image* shown = image.Get()) shown->SetEnabled(true);
}

void IDressupImage::Hide(const engine::Ref<engine::Image>& image) {
    if (engine::Image* hidden = image.Get()) hidden->SetEnabled(false);
}

bool IDressupImage::Shown(const engine::Ref<engine::Image>& image) {
    const engine::Image* shown = image.Get();
    return shown && shown->Enabled();
}

IDressupImage::Picture IDressupImage::WornPicture(const WardrobeItem& item, const std::string& sprite) {
    return Picture{sprite, item.Colors};
}

}  // namespace vellora
