#pragma once

namespace engine {

// A rectangle of whole pixels, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
