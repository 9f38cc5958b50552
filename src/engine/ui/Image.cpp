#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void Image::SetSprite(std::string path) {
    if (sprite_ == path) return;
    sprite_ = std::move(path);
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
