/*
 * Loads an image file and converts it to one fixed pixel format, so that pixels can be read as
 * plain numbers and CommonestShare can tell how uniform a picture is.
 */
#include "Screenshot.h"

#include <algorithm>
#include <unordered_map>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace e2e {

Screenshot::Screenshot(const std::filesystem::path& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
        image_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(loaded);
    }
}

Screenshot::~Screenshot() { SDL_FreeSurface(image_); }

int Screenshot::Width() const { return image_->w; }

int Screenshot::Height() const { return image_->h; }

// Rows are pitch bytes apart, which may exceed width * 4. The mask drops the unused top byte, so
// equal colours compare equal.
std::uint32_t Screenshot::Pixel(int x, int y) const {
    return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(image_->pixels) +
                                                   y * image_->pitch + x * 4) &
           0xFFFFFFu;
}

// If 9000 pixels of a 100 by 100 picture share a colour, the result is 0.9.
double Screenshot::CommonestShare() const {
    std::unordered_map<std::uint32_t, int> counts;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) ++counts[Pixel(x, y)];
    }
    int most = 0;
    for (const auto& [color, count] : counts) most = std::max(most, count);
    return static_cast<double>(most) / (static_cast<double>(Width()) * Height());
}

}  // namespace e2e
