/*
 * Holds what an image shows and how much of it. The sprite name, the art file and the picture
 * exclude each other: a setter that stores one empties the other two. Each setter returns early
 * when its value is already in place, so the node is marked changed only for a difference.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void Image::SetSprite(std::string name) {
    if (sprite_ == name && artFile_.empty() && !picture_) return;
    sprite_ = std::move(name);
    artFile_.clear();
    picture_.reset();
    Node::MarkChanged();
}

void Image::SetArtFile(std::string file) {
    if (artFile_ == file && sprite_.empty() && !picture_) return;
    artFile_ = std::move(file);
    sprite_.clear();
    picture_.reset();
    Node::MarkChanged();
}

void Image::SetPicture(std::shared_ptr<const Pixels> picture) {
    // Null with no picture set stops here, so it leaves a sprite or art file in place.
    if (picture_ == picture) return;
    picture_ = std::move(picture);
    sprite_.clear();
    artFile_.clear();
    Node::MarkChanged();
}

void Image::SetSlotColors(std::map<std::string, Color> colors) {
    if (slotColors_ == colors) return;
    slotColors_ = std::move(colors);
    Node::MarkChanged();
}

void Image::SetFilled(bool filled) {
    if (filled_ == filled) return;
    filled_ = filled;
    Node::MarkChanged();
}

void Image::SetFillAmount(float amount) {
    amount = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;  // NaN reads as empty
    if (fillAmount_ == amount) return;
    fillAmount_ = amount;
    Node::MarkChanged();
}

}  // namespace engine
