/*
 * Computes where a canvas lands in a window and maps window pixels back to canvas points with the
 * same scale and offset.
 */
#include "engine/input/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int canvasWidth, int canvasHeight, int windowWidth, int windowHeight) {
    canvasWidth = std::max(1, canvasWidth);
    canvasHeight = std::max(1, canvasHeight);
    windowWidth = std::max(1, windowWidth);
    windowHeight = std::max(1, windowHeight);
    // The tighter side decides: 1000 x 500 in 800 x 600 gives min(0.8, 1.2) = 0.8, shown as 800 x
    // 400 at (0, 100).
    const float scale = std::min(static_cast<float>(windowWidth) / static_cast<float>(canvasWidth),
                                 static_cast<float>(windowHeight) / static_cast<float>(canvasHeight));
    auto shown = [scale](int canvas, int window) {
        return std::clamp(static_cast<int>(std::lround(static_cast<float>(canvas) * scale)), 1, window);
    };
    const int width = shown(canvasWidth, windowWidth), height = shown(canvasHeight, windowHeight);
    return Letterbox(canvasHeight, scale, {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height});
}

Vector2 Letterbox::ToCanvas(int x, int y) const {
    // Adding 0.5 aims at the pixel's centre. Pixels on the bars give points outside the canvas, as
    // nothing is clamped.
    return {(static_cast<float>(x - shown_.x) + 0.5f) / scale_,
            static_cast<float>(canvasHeight_) - (static_cast<float>(y - shown_.y) + 0.5f) / scale_};
}

}  // namespace engine
