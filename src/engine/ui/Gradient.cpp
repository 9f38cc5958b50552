/*
 * Turns a list of colours into the blended colour at a height, and marks the node changed when the
 * list becomes a different one or the effect is switched.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>
#include <cstddef>

#include "engine/Node.h"

namespace engine {

void Gradient::SetColors(std::vector<Color> colors) {
    if (colors_ == colors) return;
    colors_ = std::move(colors);
    Node::MarkChanged();
}

Color Gradient::At(float t) const {
    if (colors_.empty()) return Color{};
    if (colors_.size() == 1) return colors_.front();
    t = t > 0.0f ? std::min(t, 1.0f) : 0.0f;  // NaN reads as the top
    const float along = t * static_cast<float>(colors_.size() - 1);
    // The cap keeps `first + 1` in range at the bottom: three colours at t = 1 give along 2, first
    // 1 and part 1, so the last colour.
    const auto first = std::min(static_cast<std::size_t>(along), colors_.size() - 2);
    const float part = along - static_cast<float>(first);
    const Color& from = colors_[first];
    const Color& to = colors_[first + 1];
    auto mix = [part](float a, float b) { return a + (b - a) * part; };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

// Switching the effect changes the picture.
void Gradient::OnEnable() { Node::MarkChanged(); }

void Gradient::OnDisable() { Node::MarkChanged(); }

}  // namespace engine
