#pragma once
#include "engine/Geometry.h"
#include "engine/PixelRect.h"

namespace engine {

// How a canvas shows in a window of another shape: as large as fits, keeping its shape, centred, with bars on
// the two sides it leaves free. The renderer draws the canvas through it, and the window's pointer is mapped
// back through it, so a click lands where the player saw the thing they clicked.
class Letterbox {
public:
    // A `canvasWidth` x `canvasHeight` canvas fitted into a `windowWidth` x `windowHeight` window, in pixels;
    // sizes below 1 count as 1.
    static Letterbox Fit(int canvasWidth, int canvasHeight, int windowWidth, int windowHeight);

    // Window pixels to a canvas unit.
    float Scale() const { return scale_; }
    // Where the canvas shows, in window pixels (y down).
    const PixelRect& Shown() const { return shown_; }
    // The canvas point (canvas units, origin bottom-left, y up) under the centre of window pixel (x, y).
    Vector2 ToCanvas(int x, int y) const;

private:
    Letterbox(int canvasHeight, float scale, PixelRect shown)
        : canvasHeight_(canvasHeight), scale_(scale), shown_(shown) {}

    int canvasHeight_;
    float scale_;
    PixelRect shown_;
};

}  // namespace engine
