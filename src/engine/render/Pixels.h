#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A rendered picture: 24-bit RGB, rows from the top of the screen down.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    bool Empty() const { return width <= 0 || height <= 0; }

    // The pixel at (x, y), origin bottom-left (at a scale of 1, canvas point (x, y)); x and y must lie inside the
    // picture.
    std::array<std::uint8_t, 3> At(int x, int y) const {
        std::size_t at = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
};

}  // namespace engine
