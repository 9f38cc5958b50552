#pragma once
#include <vector>

#include "engine/PixelRect.h"
#include "engine/layout/Padding.h"

namespace engine {

// The geometry of nine-slice drawing: the four corners keep their size, the edges stretch along their own side,
// the centre both ways.
class NineSlice {
public:
    struct Patch {
        PixelRect source;  // in the picture
        PixelRect target;  // where it is drawn
    };

    // The factor (at most 1) that shrinks `insets` alike on both axes so they fit a `width` x `height` rect,
    // so that a rect smaller than its borders keeps round corners round.
    static float Fit(const Padding& insets, float width, float height);

    // The patches that draw a `pictureWidth` x `pictureHeight` picture, whose borders are `sourceInsets` pixels,
    // into `target` with borders of `targetInsets` pixels (x0, y0, x1, y1 of the target as floats, y down).
    // Target edges are rounded to whole pixels, so neighbouring patches meet without a seam or an overlap;
    // empty patches are left out.
    static std::vector<Patch> Patches(int pictureWidth, int pictureHeight, const Padding& sourceInsets, float x0,
                                      float y0, float x1, float y1, const Padding& targetInsets);
};

}  // namespace engine
