#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace engine {

// A rendered picture: 24-bit RGB, rows from the top of the screen down.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // The pixel at canvas point (x, y), origin bottom-left; x and y must lie inside the picture.
    std::array<std::uint8_t, 3> At(int x, int y) const {
        std::size_t at = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
};

// The render stage: draws the enabled graphics of the loaded scenes (DrawList order) into an off-screen
// surface of the screen's size, one canvas unit to a pixel, through SDL's software renderer; a window shows
// that surface scaled to fit. Texts are rasterised once per change of their content or wrap width and kept as
// textures; a frame in which nothing visible changed draws nothing.
class Renderer : public FrameStage {
public:
    // A surface of `width` x `height` pixels, no display needed. Sets the screen size to match.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    // A window showing a `width` x `height` canvas (shrunk to fit the display). Sets the screen size to match.
    // Throws std::runtime_error when no window can be opened (no display).
    static std::unique_ptr<Renderer> CreateWindow(const std::string& title, int width, int height);

    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Run() override;
    // Draws at the next Run even when nothing changed.
    void Invalidate();

    // Brings the surface up to date and writes it as a PNG of the screen's size; false (logged) on failure.
    bool SaveScreenshot(const std::filesystem::path& file);
    // Brings the surface up to date and reads it.
    Pixels ReadPixels();

    // For the window: takes the pending window events, hands pointer and key events to Input (in canvas units)
    // and tells whether the player closed the window. Off screen there are no events: always false.
    bool PollQuit();

    // Frames actually drawn, and texts rasterised, since creation.
    std::uint64_t FramesDrawn() const;
    std::uint64_t TextRasterizations() const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    void Draw();

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
