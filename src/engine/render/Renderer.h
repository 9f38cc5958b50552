#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/render/Pixels.h"

namespace engine {

// The render stage: draws the enabled graphics of the loaded scenes (DrawList order) through SDL's software
// renderer, either into an off-screen surface of the screen's size, one canvas unit to a pixel unless told
// otherwise, or straight into a window at the window's own pixels: there the canvas is as large as the window
// allows, keeping its shape, centred between black bars, and texts and pictures are rasterised at that scale
// so they stay sharp. Texts are rasterised once per change of their content, wrap width or scale and kept as
// textures; a frame in which nothing visible changed draws nothing.
class Renderer : public FrameStage {
public:
    // A surface of `width` x `height` pixels, no display needed. Sets the screen size to match.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    // A resizable window showing a `width` x `height` canvas, opened as tall as the desktop's usable area allows
    // (less the window's frame, where the desktop tells it) and centred there. Sets the screen size to the
    // canvas's. Throws std::runtime_error when no window can be opened (no display).
    static std::unique_ptr<Renderer> CreateWindow(const std::string& title, int width, int height);

    // Shows `sprite` (of the current sprite table) as the window's icon. Off screen, or when the sprite cannot be
    // drawn (logged), nothing changes.
    void SetWindowIcon(std::string_view sprite);

    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Run() override;
    // Draws at the next Run even when nothing changed.
    void Invalidate();

    // Brings the drawing up to date and writes the canvas as a PNG, at the pixels it is drawn at (the screen's
    // size off screen at a scale of 1); false (logged) on failure.
    bool SaveScreenshot(const std::filesystem::path& file);
    // Brings the drawing up to date and reads the canvas as drawn (no bars).
    Pixels ReadPixels();

    // A picture of the finished frame for game code, never null (empty when none could be read).
    using CaptureDone = std::function<void(std::shared_ptr<const Pixels>)>;
    // Asks the current engine's renderer for the canvas as drawn at the end of this frame (after the frame's
    // drawing, before its end-of-frame routines); `done` gets it then, on the main thread. Asked for after the
    // drawing (from an end-of-frame routine, or from another capture's `done`), it is the next frame's. With no
    // renderer `done` gets an empty picture at the next frame (logged), so a caller never waits for ever. A
    // renderer that goes before the frame ends drops what it was asked.
    static void CaptureScreen(CaptureDone done);

    // For the window: takes the pending window events, hands pointer and key events to Input (in canvas units,
    // through the letterbox), fits the canvas to a resized window and tells whether the player closed the
    // window. Off screen there are no events: always false.
    bool PollQuit();

    // Frames actually drawn, and texts rasterised, since creation.
    std::uint64_t FramesDrawn() const;
    std::uint64_t TextRasterizations() const;
    // Pictures (SVG art) rasterised since creation: once per file, pixel size and slot colours while cached.
    std::uint64_t ArtRasterizations() const;
    // Bytes the kept pictures' textures hold (bounded; see ArtCache).
    std::size_t ArtTextureBytes() const;
    // Run-time pictures (Image::SetPicture) whose textures are kept: one per picture still held, dropped at the
    // first frame drawn after the last holder lets go.
    std::size_t PicturesKept() const;

    // The output's pixels to a canvas unit, which texts and pictures are rasterised at: a window's follows its
    // size; off screen it is 1 unless set, and the surface drawn into is the canvas's size times the scale.
    // Setting it throws std::invalid_argument unless positive and finite, and std::logic_error on a window.
    float PixelScale() const;
    void SetPixelScale(float scale);

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    // Draws when something visible changed (or Invalidate asked for it).
    void Refresh();
    void Draw();

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
