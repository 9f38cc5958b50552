#pragma once
#include <cstdint>
#include <filesystem>

struct SDL_Surface;

namespace e2e {

// A screenshot the game saved, read back: its size and its pixels as 0xRRGGBB, from the top left.
class Screenshot {
public:
    explicit Screenshot(const std::filesystem::path& file);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool Loaded() const { return image_ != nullptr; }
    int Width() const;
    int Height() const;
    std::uint32_t Pixel(int x, int y) const;
    // The share of the pixels that have the most common colour: 1 for a blank picture.
    double CommonestShare() const;

private:
    SDL_Surface* image_ = nullptr;
};

}  // namespace e2e
