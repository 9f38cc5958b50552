/*
 * Finds the gradient attached to an image's node and slices a rect into coloured pixel rows for
 * drawing.
 */
#include "engine/render/GradientBands.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"

namespace engine {

const Gradient* GradientBands::Of(const Image& image) {
    for (auto& component : image.GetNode().Components()) {
        auto* gradient = dynamic_cast<const Gradient*>(component.get());
        if (gradient && gradient->Enabled() && !gradient->Colors().empty()) return gradient;
    }
    return nullptr;
}

void GradientBands::ForEach(const Gradient& gradient, const SDL_FRect& target,
                            const std::function<void(const SDL_FRect& rows, const Color& color)>& band) {
    // Written as a negation so that a NaN height is turned away too.
    if (!(target.h > 0.0f)) return;
    const int top = static_cast<int>(std::lround(target.y));
    const int rows = static_cast<int>(std::lround(target.y + target.h)) - top;
    if (rows <= 0) return;
    const int bands = std::min(rows, MaxBands);
    for (int i = 0; i < bands; ++i) {
        // Each band starts where the one before ended, so no row is missed or doubled: 300 rows in
        // 128 bands give 0-2, 2-4, 4-7 and so on.
        const int from = top + i * rows / bands;
        const int to = top + (i + 1) * rows / bands;
        // Measured against the unrounded rect, as a fraction of its height from the top.
        const float middle = (static_cast<float>(from + to) / 2.0f - target.y) / target.h;
        band({target.x, static_cast<float>(from), target.w, static_cast<float>(to - from)}, gradient.At(middle));
    }
}

}  // namespace engine
