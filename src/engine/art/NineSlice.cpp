/*
 * Computes nine-slice rectangles without drawing anything. Patches splits each axis of picture and
 * target into three spans with the same helper, then pairs the spans that have the same row and
 * column. Fit is a separate step: a caller applies its factor to the target insets beforehand.
 */
#include "engine/art/NineSlice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

int Round(float value) { return static_cast<int>(std::lround(value)); }

// The three spans along one axis, as four edges: start, end of the first border, start of the last, end.
std::array<int, 4> Edges(float start, float end, float first, float last) {
    // Each edge is clamped to the one before it, so no span is negative; start must not exceed
    // end. From 0 to 10 with borders of 8 and 8, the edges are 0, 8, 8, 10: the first border wins
    // and the centre vanishes.
    int a = Round(start), d = Round(end);
    int b = std::clamp(Round(start + first), a, d);
    int c = std::clamp(Round(end - last), b, d);
    return {a, b, c, d};
}

}  // namespace

float NineSlice::Fit(const Padding& insets, float width, float height) {
    float factor = 1.0f;
    float across = insets.left + insets.right, down = insets.top + insets.bottom;
    // Borders of 10 and 10 in a width of 10 give 0.5, and the height can only lower that further.
    if (across > width) factor = std::min(factor, std::max(0.0f, width) / across);
    if (down > height) factor = std::min(factor, std::max(0.0f, height) / down);
    return factor;
}

std::vector<NineSlice::Patch> NineSlice::Patches(int pictureWidth, int pictureHeight, const Padding& sourceInsets,
                                                 float x0, float y0, float x1, float y1, const Padding& targetInsets) {
    auto sourceX = Edges(0.0f, static_cast<float>(pictureWidth), sourceInsets.left, sourceInsets.right);
    auto sourceY = Edges(0.0f, static_cast<float>(pictureHeight), sourceInsets.top, sourceInsets.bottom);
    auto targetX = Edges(x0, x1, targetInsets.left, targetInsets.right);
    auto targetY = Edges(y0, y1, targetInsets.top, targetInsets.bottom);
    std::vector<Patch> patches;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            PixelRect source{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                             sourceY[row + 1] - sourceY[row]};
            PixelRect target{targetX[column], targetY[row], targetX[column + 1] - targetX[column],
                             targetY[row + 1] - targetY[row]};
            if (source.w > 0 && source.h > 0 && target.w > 0 && target.h > 0) patches.push_back({source, target});
        }
    }
    return patches;
}

}  // namespace engine
