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
    return Rect{static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                static_cast<float>(maxY - minY + 1)};
}

class RenderTest : public testsupport::EngineTest {
protected:
    RenderTest() {
        auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
        renderer = offscreen.get();
        engine->SetRenderStage(std::move(offscreen));
    }

    engine::Node& Root(const std::string& name = "Canvas") { return testsupport::ScreenRoot(TestScene(), name); }

    engine::Image& Box(engine::Node& parent, const std::string& name, Rect rect, Color color) {
        auto& image = Place(parent, name, rect).AddComponent<engine::Image>();
        image.SetColor(color);
        return image;
    }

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
    EXPECT_EQ(pixels.At(260, 120), Red);
    EXPECT_EQ(pixels.At(290, 190), Blue);  // over the red and the green
    EXPECT_EQ(pixels.At(349, 249), Blue);
    EXPECT_EQ(pixels.At(350, 249), Black);
}

TEST_F(RenderTest, AlphaFillAndActivityShapeWhatIsDrawn) {
    auto& root = Root();
    auto& faded = Place(root, "Faded", {0, 0, 540, 960});
    faded.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    Box(faded, "Half", {0, 0, 100, 100}, {1, 1, 1, 1});
    Box(faded, "Quarter", {100, 0, 100, 100}, {1, 1, 1, 0.5f});
    auto& bar = Box(root, "Bar", {0, 200, 100, 20}, {1, 0, 0, 1});
    bar.SetFilled(true);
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

TEST_F(RenderTest, SpriteIsDrawnStretchedAndTintedAndAMissingOneIsLoggedOnce) {
    testsupport::TempDir dir;
    auto file = dir / "checker.png";
    {
        // 2 x 1: a white pixel and a green one.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(picture, nullptr);
        auto* pixels = static_cast<Uint32*>(picture->pixels);
        pixels[0] = SDL_MapRGBA(picture->format, 255, 255, 255, 255);
        pixels[1] = SDL_MapRGBA(picture->format, 0, 255, 0, 255);
        ASSERT_EQ(IMG_SavePNG(picture, file.c_str()), 0);
        SDL_FreeSurface(picture);
    }
    auto& root = Root();
    Box(root, "Plain", {0, 0, 100, 50}, {1, 1, 1, 1}).SetSprite(file.string());
    Box(root, "Tinted", {0, 100, 100, 50}, {1, 0, 0, 1}).SetSprite(file.string());
    testsupport::LogCapture log;
    Box(root, "Missing", {0, 200, 100, 50}, {0, 0, 1, 1}).SetSprite((dir / "nope.png").string());
    Frames(1);
    auto pixels = renderer->ReadPixels();
    EXPECT_EQ(pixels.At(10, 25), (Rgb{255, 255, 255}));
    EXPECT_EQ(pixels.At(90, 25), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixels.At(10, 125), Red);
    EXPECT_EQ(pixels.At(90, 125), Black);  // green tinted red
    EXPECT_EQ(pixels.At(50, 225), Blue);   // drawn as its colour alone
    root.Rect().anchoredPosition = {1, 0};  // draw again
    Frames(1);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("nope.png"));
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
    auto bigEndian = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(bigEndian(16), 540);  // IHDR width
    EXPECT_EQ(bigEndian(20), 960);  // IHDR height
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    Uint8 r, g, b;
    SDL_LockSurface(loaded);
    Uint32 bottomLeft = 0;
    std::memcpy(&bottomLeft, static_cast<Uint8*>(loaded->pixels) + 959 * loaded->pitch, loaded->format->BytesPerPixel);
    SDL_GetRGB(bottomLeft, loaded->format, &r, &g, &b);
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    EXPECT_EQ((Rgb{r, g, b}), Red);

    testsupport::LogCapture log;
    EXPECT_FALSE(renderer->SaveScreenshot(dir / "no-such-folder" / "shot.png"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(RenderTest, NothingIsDrawnWhileNothingVisibleChanges) {
    auto& root = Root();
    auto& box = Box(root, "Box", {0, 0, 10, 10}, {1, 0, 0, 1});
    Frames(1);
    auto drawn = renderer->FramesDrawn();
    Frames(5);
    EXPECT_EQ(renderer->FramesDrawn(), drawn);
    box.SetColor({1, 0, 0, 1});  // the same colour: no change
    Frames(1);
    EXPECT_EQ(renderer->FramesDrawn(), drawn);
    box.SetColor({0, 1, 0, 1});
    Frames(3);
    EXPECT_EQ(renderer->FramesDrawn(), drawn + 1);
    box.GetNode().Rect().anchoredPosition = {5, 5};
    Frames(1);
    EXPECT_EQ(renderer->FramesDrawn(), drawn + 2);
    engine->Destroy(box.GetNode());
    Frames(1);  // destroyed at this frame's end
    Frames(1);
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
        EXPECT_EQ(ink->x - area.x < 10, c.left) << static_cast<int>(c.alignment);
        EXPECT_EQ(area.x + area.width - (ink->x + ink->width) < 10, c.right) << static_cast<int>(c.alignment);
        EXPECT_EQ(area.y + area.height - (ink->y + ink->height) < 12, c.top) << static_cast<int>(c.alignment);
        EXPECT_EQ(ink->y - area.y < 12, c.bottom) << static_cast<int>(c.alignment);
    }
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

TEST_F(RenderTest, BadScreenSizeIsRefused) {
    EXPECT_THROW(engine::Renderer::CreateOffscreen(0, 960), std::invalid_argument);
}

// The window front-end, on SDL's display-less video driver.
class WindowTest : public testsupport::EngineTest {
protected:
    void SetDriver(const char* driver) {
        const char* was = std::getenv("SDL_VIDEODRIVER");
        saved = was ? std::optional<std::string>(was) : std::nullopt;
        setenv("SDL_VIDEODRIVER", driver, 1);
    }
    ~WindowTest() override {
        engine->SetRenderStage(nullptr);
        if (saved) {
            setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }
    std::optional<std::string> saved;
};

TEST_F(WindowTest, WindowShowsTheFrameAndForwardsClicksInCanvasUnits) {
    SetDriver("dummy");
    auto window = engine::Renderer::CreateWindow("Vellora", 540, 960);
    auto* renderer = window.get();
    engine->SetRenderStage(std::move(window));
    engine::Input::Install(*engine);
    EXPECT_EQ(engine::Screen::Width(), 540);
    auto& root = testsupport::ScreenRoot(TestScene(), "Canvas");
    auto& face = Place(root, "Button", {0, 0, 100, 100}).AddComponent<engine::Image>();
    face.SetColor({1, 0, 0, 1});
    int clicks = 0;
    face.GetNode().AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    Frames(1);
    EXPECT_EQ(renderer->ReadPixels().At(50, 50), Red);

    SDL_Window* shown = nullptr;
    for (Uint32 id = 1; !shown && id < 100; ++id) shown = SDL_GetWindowFromID(id);
    ASSERT_NE(shown, nullptr);
    SDL_Surface* surface = SDL_GetWindowSurface(shown);
    ASSERT_NE(surface, nullptr);
    // The canvas fills the window (shrunk to the display, keeping its shape); window pixels are y down.
    float scale = static_cast<float>(surface->h) / 960.0f;
    EXPECT_NEAR(surface->w, 540 * scale, 1.0f);
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<Uint32*>(surface->pixels)[(surface->h - 2) * surface->pitch / 4 + 1], surface->format, &r,
               &g, &b);
    EXPECT_EQ((Rgb{r, g, b}), Red);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = 10;
        event.button.y = surface->h - 10;
        SDL_PushEvent(&event);
    }
    EXPECT_FALSE(renderer->PollQuit());
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(engine::Input::PointerPosition().x, 10.5f / scale, 0.01f);
    EXPECT_NEAR(engine::Input::PointerPosition().y, 9.5f / scale, 0.01f);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(renderer->PollQuit());
}

TEST_F(WindowTest, NoDisplayFailsWithAClearError) {
    SetDriver("x11");
    const char* display = std::getenv("DISPLAY");
    std::optional<std::string> savedDisplay = display ? std::optional<std::string>(display) : std::nullopt;
    unsetenv("DISPLAY");
    try {
        engine::Renderer::CreateWindow("Vellora", 540, 960);
        ADD_FAILURE() << "a window opened without a display";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("window"), std::string::npos) << error.what();
    }
    if (savedDisplay) setenv("DISPLAY", savedDisplay->c_str(), 1);
}

}  // namespace
