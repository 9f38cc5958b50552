/*
 * Draws small scenes offscreen or in a window and reads the pixels back to check draw order,
 * fading, text, screenshots, skipped redraws and window scaling. The fixtures give the renderer to
 * the engine and keep a plain pointer to it; tests change nodes, run frames, then look at pixels
 * or at the renderer's counters. Canvas positions and ReadPixels count y upwards from the bottom,
 * while window pixels, mouse events and SDL surfaces count it downwards from the top, so expected
 * values in the window tests are flipped.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "LeftClick.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "UiPlacement.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Rect;
using Rgb = std::array<std::uint8_t, 3>;
using testsupport::Place;

constexpr Rgb Black{0, 0, 0};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Blue{0, 0, 255};

// Non-black pixels' bounding box, in canvas units (origin bottom-left).
std::optional<Rect> InkBox(const engine::Pixels& pixels, Rect within) {
    // The limits start inside out, so the first inked pixel sets all four. If none is found maxX
    // stays -1, and the result is empty rather than a zero-sized box.
    int minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
    for (int y = static_cast<int>(within.y); y < static_cast<int>(within.y + within.height); ++y) {
        for (int x = static_cast<int>(within.x); x < static_cast<int>(within.x + within.width); ++x) {
            if (pixels.At(x, y) == Black) continue;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return std::nullopt;
    // The maxima are the last inked pixels themselves, hence the + 1: ink in columns 3 to 5 is 3
    // wide.
    return Rect{static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                static_cast<float>(maxY - minY + 1)};
}

class RenderTest : public testsupport::EngineTest {
protected:
    RenderTest() {
        auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
        // Taken before the move, which leaves offscreen empty. The engine owns the renderer from
        // then on.
        renderer = offscreen.get();
        engine->SetRenderStage(std::move(offscreen));
    }

    engine::Node& Root(const std::string& name = "Canvas") { return testsupport::ScreenRoot(TestScene(), name); }

    engine::Image& Box(engine::Node& parent, const std::string& name, Rect rect, Color color) {
        auto& image = Place(parent, name, rect).AddComponent<engine::Image>();
        image.SetColor(color);
        return image;
    }

    // White shows against the black that InkBox skips. Colour, size and text are all set before a
    // frame runs, so a new label costs one rasterisation.
    engine::Text& Label(engine::Node& parent, const std::string& name, Rect rect, const std::string& text) {
        auto& label = Place(parent, name, rect).AddComponent<engine::Text>();
        label.SetColor({1, 1, 1, 1});
        label.SetFontSize(24);
        label.SetText(text);
        return label;
    }

    engine::Renderer* renderer = nullptr;
};

TEST_F(RenderTest, OffscreenFrameShowsColouredRectsWhereTheyAreInDrawOrder) {
    auto& back = Root("Back");
    Box(back, "Red", {100, 100, 200, 100}, {1, 0, 0, 1});
    auto& front = Root("Front");
    // Back has no canvas of its own and is drawn below both ordered ones, so blue wins where it
    // overlaps the red.
    front.AddComponent<engine::Canvas>().SetSortingOrder(2);
    Box(front, "Blue", {250, 150, 100, 100}, {0, 0, 1, 1});
    // Later in the tree than the blue one, but its canvas has a lower order: drawn under it.
    auto& under = Root("Under");
    under.AddComponent<engine::Canvas>().SetSortingOrder(1);
    Box(under, "Green", {280, 180, 20, 20}, {0, 1, 0, 1});
    Frames(1);
    auto pixels = renderer->ReadPixels();
    ASSERT_EQ(pixels.width, 540);
    ASSERT_EQ(pixels.height, 960);
    EXPECT_EQ(pixels.At(100, 100), Red);  // the red rect's bottom-left pixel
    EXPECT_EQ(pixels.At(150, 199), Red);  // its top row
    EXPECT_EQ(pixels.At(150, 200), Black);
    EXPECT_EQ(pixels.At(99, 150), Black);
    // Inside blue's columns but below its first row, 150, so the red is still visible.
    EXPECT_EQ(pixels.At(260, 120), Red);
    EXPECT_EQ(pixels.At(290, 190), Blue);  // over the red and the green
    // Blue covers columns 250 to 349 and rows 150 to 249. This is its last pixel, and the next
    // column is already black.
    EXPECT_EQ(pixels.At(349, 249), Blue);
    EXPECT_EQ(pixels.At(350, 249), Black);
}

TEST_F(RenderTest, AlphaFillAndActivityShapeWhatIsDrawn) {
    auto& root = Root();
    auto& faded = Place(root, "Faded", {0, 0, 540, 960});
    // Group alpha multiplies with the image's own: 1 x 0.5 gives about 128 of 255, and 0.5 x 0.5
    // about 64. The checks allow 2 either way for rounding.
    faded.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    Box(faded, "Half", {0, 0, 100, 100}, {1, 1, 1, 1});
    Box(faded, "Quarter", {100, 0, 100, 100}, {1, 1, 1, 0.5f});
    auto& bar = Box(root, "Bar", {0, 200, 100, 20}, {1, 0, 0, 1});
    bar.SetFilled(true);
    // Half of 100 units fills columns 0 to 49, so column 45 is red and column 55 is black.
    bar.SetFillAmount(0.5f);
    Box(root, "Hidden", {0, 300, 100, 100}, {1, 1, 1, 1}).GetNode().SetActive(false);
    Box(root, "Disabled", {0, 400, 100, 100}, {1, 1, 1, 1}).SetEnabled(false);
    Frames(1);
    auto pixels = renderer->ReadPixels();
    EXPECT_NEAR(pixels.At(50, 50)[0], 128, 2);
    EXPECT_NEAR(pixels.At(150, 50)[0], 64, 2);
    EXPECT_EQ(pixels.At(45, 210), Red);
    EXPECT_EQ(pixels.At(55, 210), Black);
    EXPECT_EQ(pixels.At(50, 350), Black);
    EXPECT_EQ(pixels.At(50, 450), Black);
}

// A frame starts from black unless its first fill paints the whole screen opaque: what an earlier frame drew
// never shows through a background that is faded or slightly short of an edge.
TEST_F(RenderTest, AFrameStartsFromBlackUnderAnyBackgroundThatLeavesPixelsUnpainted) {
    auto& background = Box(Root(), "Background", {0, 0, 540, 960}, {1, 0, 0, 1});
    const struct {
        const char* name;
        Rect rect;
        float alpha;
    } cases[] = {
        {"opaque and whole", {0, 0, 540, 960}, 1.0f},
        {"faded", {0, 0, 540, 960}, 0.5f},
        {"short of the right edge", {0, 0, 539.5f, 960}, 1.0f},
        {"short of the top", {0, 0, 540, 959}, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts by painting the whole screen red. Any of that frame left behind would
        // later show in the red channel, which the blue background never sets.
        background.GetNode().Rect().PlaceAt({0, 0, 540, 960});
        background.SetColor({1, 0, 0, 1});
        Frames(1);
        ASSERT_EQ(renderer->ReadPixels().At(539, 959), Red);
        background.GetNode().Rect().PlaceAt(c.rect);
        background.SetColor({0, 0, 1, c.alpha});
        Frames(1);
        const Rgb corner = renderer->ReadPixels().At(539, 959);  // the top-right pixel
        EXPECT_EQ(corner[0], 0) << "the red of the frame before shows";
        // Full blue is expected in the first case alone. Fading halves it, a width of 539.5 covers
        // only half of column 539, and a height of 959 leaves row 959 unpainted.
        EXPECT_EQ(corner[2] == 255, c.alpha == 1.0f && c.rect.width == 540 && c.rect.height == 960);
    }
}

TEST_F(RenderTest, ScreenshotIsARealPngOfTheScreenSize) {
    Box(Root(), "Red", {0, 0, 10, 10}, {1, 0, 0, 1});
    testsupport::TempDir dir;
    auto file = dir / "shot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file));  // draws first: no frame has run yet
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    ASSERT_TRUE(in);
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), head.begin()));
    // PNG stores its integers with the high byte first. The width starts at byte 16, after the
    // 8-byte signature and the header chunk's 4-byte length and 4-byte type.
    auto bigEndian = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(bigEndian(16), 540);  // IHDR width
    EXPECT_EQ(bigEndian(20), 960);  // IHDR height
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    Uint8 r, g, b;
    SDL_LockSurface(loaded);
    Uint32 bottomLeft = 0;
    // Row 0 of a surface is the top one, so the canvas's bottom row is row 959. A loaded pixel may
    // be narrower than 32 bits, so just its own bytes are copied and the rest of bottomLeft stays
    // zero.
    std::memcpy(&bottomLeft, static_cast<Uint8*>(loaded->pixels) + 959 * loaded->pitch, loaded->format->BytesPerPixel);
    SDL_GetRGB(bottomLeft, loaded->format, &r, &g, &b);
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    EXPECT_EQ((Rgb{r, g, b}), Red);

    testsupport::LogCapture log;
    // The folder is not created on demand: the call returns false and logs exactly one error.
    EXPECT_FALSE(renderer->SaveScreenshot(dir / "no-such-folder" / "shot.png"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(RenderTest, NothingIsDrawnWhileNothingVisibleChanges) {
    auto& root = Root();
    auto& box = Box(root, "Box", {0, 0, 10, 10}, {1, 0, 0, 1});
    Frames(1);
    // The count after the first frame is the baseline, and the checks that follow are relative to
    // it.
    auto drawn = renderer->FramesDrawn();
    Frames(5);
    EXPECT_EQ(renderer->FramesDrawn(), drawn);
    box.SetColor({1, 0, 0, 1});  // the same colour: no change
    Frames(1);
    EXPECT_EQ(renderer->FramesDrawn(), drawn);
    box.SetColor({0, 1, 0, 1});
    Frames(3);
    // Three frames ran after the colour changed, but only the first had anything new to draw.
    EXPECT_EQ(renderer->FramesDrawn(), drawn + 1);
    box.GetNode().Rect().anchoredPosition = {5, 5};
    Frames(1);
    EXPECT_EQ(renderer->FramesDrawn(), drawn + 2);
    engine->Destroy(box.GetNode());
    Frames(1);  // destroyed at this frame's end
    Frames(1);
    // The removal costs one redraw over the two frames, not one for each.
    EXPECT_EQ(renderer->FramesDrawn(), drawn + 3);
    EXPECT_EQ(renderer->ReadPixels().At(7, 7), Black);
    renderer->Invalidate();  // a window that was uncovered
    Frames(1);
    EXPECT_EQ(renderer->FramesDrawn(), drawn + 4);
}

TEST_F(RenderTest, TextIsRasterisedOncePerChange) {
    auto& root = Root();
    auto& label = Label(root, "Label", {20, 800, 500, 100}, "Hello");
    Frames(3);
    EXPECT_EQ(renderer->TextRasterizations(), 1u);
    label.SetColor({1, 1, 0, 1});  // tinting needs no new picture
    label.GetNode().Rect().anchoredPosition = {30, 800};
    Frames(2);
    EXPECT_EQ(renderer->TextRasterizations(), 1u);
    label.SetText("Hello");  // unchanged
    Frames(1);
    EXPECT_EQ(renderer->TextRasterizations(), 1u);
    label.SetText("Goodbye");
    label.SetFontSize(30);  // two changes before one frame: one rasterisation
    Frames(2);
    EXPECT_EQ(renderer->TextRasterizations(), 2u);
    label.GetNode().Rect().localScale = {2, 2};  // scaled, not re-wrapped
    Frames(1);
    EXPECT_EQ(renderer->TextRasterizations(), 2u);
    label.GetNode().Rect().sizeDelta = {300, 100};  // a new wrap width
    Frames(1);
    EXPECT_EQ(renderer->TextRasterizations(), 3u);
    label.GetNode().SetActive(false);
    Frames(1);
    label.GetNode().SetActive(true);  // kept while hidden
    Frames(1);
    EXPECT_EQ(renderer->TextRasterizations(), 3u);
    // An empty text is not rasterised, so the count stays at 3 even though the text changed.
    label.SetText("");
    Frames(1);
    EXPECT_EQ(renderer->TextRasterizations(), 3u);  // nothing to draw
}

// Where the ink of a text lands in its rect, by alignment.
TEST_F(RenderTest, TextSitsInItsRectByAlignmentAndWrapsAtItsWidth) {
    auto& root = Root();
    Rect area{100, 100, 300, 200};
    auto& label = Label(root, "Label", area, "Hi");
    struct Case {
        engine::TextAlignment alignment;
        bool left, right, top, bottom;  // ink near that edge of the rect
    };
    for (Case c : {Case{engine::TextAlignment::UpperLeft, true, false, true, false},
                   Case{engine::TextAlignment::MiddleCenter, false, false, false, false},
                   Case{engine::TextAlignment::LowerRight, false, true, false, true}}) {
        label.SetAlignment(c.alignment);
        Frames(1);
        auto ink = InkBox(renderer->ReadPixels(), area);
        ASSERT_TRUE(ink) << static_cast<int>(c.alignment);
        // Each edge is compared with a flag, so the test also fails when ink is near an edge it
        // should keep away from. MiddleCenter has to be clear of all four.
        EXPECT_EQ(ink->x - area.x < 10, c.left) << static_cast<int>(c.alignment);
        EXPECT_EQ(area.x + area.width - (ink->x + ink->width) < 10, c.right) << static_cast<int>(c.alignment);
        EXPECT_EQ(area.y + area.height - (ink->y + ink->height) < 12, c.top) << static_cast<int>(c.alignment);
        EXPECT_EQ(ink->y - area.y < 12, c.bottom) << static_cast<int>(c.alignment);
    }
    // The loop ended on LowerRight. The height of the one short line is measured here, before the
    // text is replaced, as the yardstick for the wrapped one.
    label.SetAlignment(engine::TextAlignment::UpperLeft);
    Frames(1);
    float oneLine = InkBox(renderer->ReadPixels(), area)->height;
    label.SetText("A line far too long for the width of its rect");
    Frames(1);
    auto wrapped = InkBox(renderer->ReadPixels(), area);
    ASSERT_TRUE(wrapped);
    EXPECT_GT(wrapped->height, 2 * oneLine);
    EXPECT_LE(wrapped->width, area.width);
}

// Drawn at twice the canvas's pixels, a text is rasterised afresh at twice the font size, not doubled: its ink
// covers about four times the pixels and shows detail no doubled bitmap has. Its layout stays in canvas units.
TEST_F(RenderTest, AtAPixelScaleOfTwoTextsAreRasterisedWithMorePixelsAndLaidOutAlike) {
    auto& root = Root();
    auto& plain = Label(root, "Plain", {20, 800, 500, 100}, "Sharp text");  // one run
    auto& rich = Label(root, "Rich", {20, 600, 200, 150}, "<b>Rich</b> text, <color=#00ff00>wrapped</color>");
    Frames(1);
    const engine::Pixels one = renderer->ReadPixels();
    // Measured at scale one, to be compared after the change: layout must not depend on the pixel
    // scale.
    const float plainWidth = plain.PreferredWidth(), richHeight = rich.PreferredHeight(200);
    renderer->SetPixelScale(2.0f);
    Frames(1);
    // Two labels, each rasterised once at scale one and once more at scale two.
    EXPECT_EQ(renderer->TextRasterizations(), 4u);
    const engine::Pixels two = renderer->ReadPixels();
    ASSERT_EQ(two.width, 1080);
    ASSERT_EQ(two.height, 1920);
    for (Rect area : {Rect{20, 800, 500, 100}, Rect{20, 600, 200, 150}}) {
        SCOPED_TRACE(area.y);
        auto inkAtOne = InkBox(one, area);
        // The same area in the larger picture, where canvas unit (x, y) becomes the block of four
        // pixels starting at (2x, 2y).
        auto inkAtTwo = InkBox(two, {area.x * 2, area.y * 2, area.width * 2, area.height * 2});
        ASSERT_TRUE(inkAtOne && inkAtTwo);
        EXPECT_NEAR(inkAtTwo->x, 2 * inkAtOne->x, 3.0f);
        EXPECT_NEAR(inkAtTwo->y, 2 * inkAtOne->y, 4.0f);
        EXPECT_NEAR(inkAtTwo->width, 2 * inkAtOne->width, 6.0f);
        EXPECT_NEAR(inkAtTwo->height, 2 * inkAtOne->height, 6.0f);
        int inkOne = 0, inkTwo = 0, unevenBlocks = 0;
        for (int y = static_cast<int>(area.y); y < area.y + area.height; ++y) {
            for (int x = static_cast<int>(area.x); x < area.x + area.width; ++x) {
                inkOne += one.At(x, y) != Black;
                const auto corner = two.At(2 * x, 2 * y);
                const int inked = (corner != Black) + (two.At(2 * x + 1, 2 * y) != Black) +
                                  (two.At(2 * x, 2 * y + 1) != Black) + (two.At(2 * x + 1, 2 * y + 1) != Black);
                inkTwo += inked;
                // A block is uneven when its four pixels are not all the same colour. A bitmap
                // that was merely doubled would have none.
                unevenBlocks += two.At(2 * x + 1, 2 * y) != corner || two.At(2 * x, 2 * y + 1) != corner ||
                                two.At(2 * x + 1, 2 * y + 1) != corner;
            }
        }
        // Doubling both directions gives about four times the ink. With 1000 inked pixels at scale
        // one, more than 3000 are needed at scale two, and more than 250 uneven blocks.
        EXPECT_GT(inkTwo, 3 * inkOne);
        EXPECT_GT(unevenBlocks, inkOne / 4);
    }
    EXPECT_EQ(plain.PreferredWidth(), plainWidth);
    EXPECT_EQ(rich.PreferredHeight(200), richHeight);

    renderer->SetPixelScale(1.0f);  // back to the screen's size, drawn as before
    // No frame is run after the scale is set back, so the read itself must already give the
    // picture at the new size.
    const engine::Pixels again = renderer->ReadPixels();
    EXPECT_EQ(again.width, 540);
    EXPECT_EQ(again.rgb, one.rgb);
    EXPECT_THROW(renderer->SetPixelScale(-1.0f), std::invalid_argument);
}

TEST_F(RenderTest, BadScreenSizeIsRefused) {
    EXPECT_THROW(engine::Renderer::CreateOffscreen(0, 960), std::invalid_argument);
}

// The window front-end, on SDL's display-less video driver, whose desktop is 1024 x 768 pixels.
class WindowTest : public testsupport::EngineTest {
protected:
    // Call it once per test and before the window is created: a second call would save the test's
    // own driver as the value to restore. The old value is copied into a string because setenv may
    // invalidate what getenv returned, and an empty optional marks a variable that was not set.
    void SetDriver(const char* driver) {
        const char* was = std::getenv("SDL_VIDEODRIVER");
        saved = was ? std::optional<std::string>(was) : std::nullopt;
        setenv("SDL_VIDEODRIVER", driver, 1);
    }
    // Takes the renderer away from the engine while the test's driver is still set, and only then
    // restores the environment for the tests that follow.
    ~WindowTest() override {
        engine->SetRenderStage(nullptr);
        if (saved) {
            setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }

    // Opens the window with a red button at the canvas's bottom-left corner, counting its clicks.
    void OpenWithButton() {
        SetDriver("dummy");
        auto window = engine::Renderer::CreateWindow("Vellora", 540, 960);
        renderer = window.get();
        engine->SetRenderStage(std::move(window));
        auto& root = testsupport::ScreenRoot(TestScene(), "Canvas");
        auto& face = Place(root, "Button", {0, 0, 100, 100}).AddComponent<engine::Image>();
        face.SetColor({1, 0, 0, 1});
        face.GetNode().AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
        // The test needs the SDL window itself, so it looks it up by id. Ids keep growing while
        // SDL stays up, so a later test's window need not have id 1; the loop takes the first that
        // exists.
        for (Uint32 id = 1; !shown && id < 100; ++id) shown = SDL_GetWindowFromID(id);
        ASSERT_NE(shown, nullptr);
    }

    // The window's pixel at (x, y), from its top-left corner.
    Rgb WindowPixel(int x, int y) {
        // Fetched anew on each call, because SDL invalidates a window's surface when the window is
        // resized.
        SDL_Surface* surface = SDL_GetWindowSurface(shown);
        Uint8 r, g, b;
        // The pitch is in bytes and the pixels are read as 4-byte values, so pitch / 4 is the step
        // from one row to the next.
        SDL_GetRGB(static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g, &b);
        return {r, g, b};
    }

    // A left click at window pixel (x, y), taken by the window as the player's.
    void Click(int x, int y) {
        for (SDL_Event event : testsupport::LeftClick(x, y)) SDL_PushEvent(&event);
        // The events only wait in SDL's queue until PollQuit takes them out and passes them on. It
        // returns false because none of them is a quit; the frames then give the button its chance
        // to respond.
        EXPECT_FALSE(renderer->PollQuit());
        Frames(2);
    }

    std::optional<std::string> saved;
    engine::Renderer* renderer = nullptr;
    // Borrowed from SDL, and null until OpenWithButton has found it.
    SDL_Window* shown = nullptr;
    int clicks = 0;
};

TEST_F(WindowTest, TheWindowFitsTheDesktopsHeightDrawsAtItsScaleAndForwardsClicksInCanvasUnits) {
    OpenWithButton();
    EXPECT_EQ(engine::Screen::Width(), 540);
    EXPECT_EQ(engine::Screen::Height(), 960);
    int width = 0, height = 0;
    SDL_GetWindowSize(shown, &width, &height);
    // 960 units do not fit a desktop 768 pixels high, so the scale is 768 / 960 = 0.8 and the
    // width 540 x 0.8 = 432.
    EXPECT_EQ(height, 768);
    EXPECT_EQ(width, 432);
    EXPECT_FLOAT_EQ(renderer->PixelScale(), 0.8f);
    // A window's scale follows from its size and cannot be set directly, unlike an offscreen
    // renderer's.
    EXPECT_THROW(renderer->SetPixelScale(1.0f), std::logic_error);
    Frames(1);
    const engine::Pixels pixels = renderer->ReadPixels();
    EXPECT_EQ(pixels.width, 432);
    EXPECT_EQ(pixels.height, 768);
    EXPECT_EQ(pixels.At(79, 79), Red);  // the button's 100 units are 80 pixels
    EXPECT_EQ(pixels.At(81, 40), Black);
    // Row 766 from the top of 768 is row 1 from the bottom, within the button.
    EXPECT_EQ(WindowPixel(1, 766), Red);

    Click(10, 758);
    EXPECT_EQ(clicks, 1);
    // The position is that of the pixel's centre. Column 10 gives 10.5 / 0.8 = 13.125 units; row
    // 758 lies 768 - 758.5 = 9.5 pixels above the bottom, which gives 11.875.
    EXPECT_NEAR(engine::Input::PointerPosition().x, 10.5f / 0.8f, 0.01f);
    EXPECT_NEAR(engine::Input::PointerPosition().y, 9.5f / 0.8f, 0.01f);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(renderer->PollQuit());
}

TEST_F(WindowTest, AResizedWindowShowsTheCanvasCentredBetweenBarsAtTheNewScale) {
    OpenWithButton();
    SDL_SetWindowSize(shown, 1000, 1440);  // wider than the canvas's shape: bars 95 pixels wide
    // The new size is taken in by polling, so this has to come before the scale is checked.
    EXPECT_FALSE(renderer->PollQuit());
    // The smaller ratio wins: 1440 / 960 = 1.5 against 1000 / 540, about 1.85. The canvas is then
    // 810 pixels wide, leaving 190 to share between two bars.
    EXPECT_FLOAT_EQ(renderer->PixelScale(), 1.5f);
    Frames(1);
    EXPECT_EQ(WindowPixel(94, 1439), Black);
    EXPECT_EQ(WindowPixel(95, 1439), Red);
    EXPECT_EQ(WindowPixel(244, 1290), Red);  // the button's far corner, 150 pixels from the canvas's
    EXPECT_EQ(WindowPixel(246, 1288), Black);
    // The canvas alone is read back, without the bars.
    EXPECT_EQ(renderer->ReadPixels().width, 810);
    Click(90, 1430);  // in the bar
    EXPECT_EQ(clicks, 0);
    // Five pixels right of the canvas's left edge at 95, and so on the button, where the click at
    // 90 was still in the bar.
    Click(100, 1430);
    EXPECT_EQ(clicks, 1);

    SDL_SetWindowSize(shown, 540, 1200);  // taller: bars 120 pixels high
    EXPECT_FALSE(renderer->PollQuit());
    // Now the width decides: 540 / 540 = 1 against 1200 / 960 = 1.25. The canvas takes rows 120 to
    // 1079, so row 1079 is its bottom one.
    EXPECT_FLOAT_EQ(renderer->PixelScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(WindowPixel(0, 1080), Black);
    EXPECT_EQ(WindowPixel(0, 1079), Red);
    Click(5, 1075);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WindowTest, NoDisplayFailsWithAClearError) {
    SetDriver("x11");
    const char* display = std::getenv("DISPLAY");
    // Saved here because the fixture restores the driver variable alone. The string is a copy,
    // taken before unsetenv can invalidate the pointer.
    std::optional<std::string> savedDisplay = display ? std::optional<std::string>(display) : std::nullopt;
    unsetenv("DISPLAY");
    try {
        engine::Renderer::CreateWindow("Vellora", 540, 960);
        // Reached only when CreateWindow did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "a window opened without a display";
    } catch (const std::runtime_error& error) {
        // The message has to mention the window, and the whole text is printed if it does not.
        EXPECT_NE(std::string(error.what()).find("window"), std::string::npos) << error.what();
    }
    if (savedDisplay) setenv("DISPLAY", savedDisplay->c_str(), 1);
}

}  // namespace
