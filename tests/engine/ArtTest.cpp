// Pictures drawn through the renderer: SVG art rasterised at its drawn size, palette slots, nine-slice sprites,
// the missing-picture mark, the texture cache, tints and gradient effects.
#include <array>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "UiPlacement.h"
#include "engine/art/SpriteRaster.h"
#include "engine/art/SpriteTable.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"

namespace {

using engine::Color;
using engine::Rect;
using Rgb = std::array<std::uint8_t, 3>;

constexpr Rgb Black{0, 0, 0};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Magenta{255, 0, 255};

const std::filesystem::path Fixtures = std::filesystem::path(VELLORA_SOURCE_DIR) / "tests/engine/fixtures";

class ArtTest : public testsupport::EngineTest {
protected:
    ArtTest() {
        auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
        renderer = offscreen.get();
        engine->SetRenderStage(std::move(offscreen));
        root = &testsupport::ScreenRoot(TestScene(), "Canvas");
        // Files are named absolutely, so the table may sit in a folder of its own.
        UseTable(R"({
            "Doll": { "file": ")" + (Fixtures / "slots.svg").string() + R"(",
                      "colors": { "skin": "#ff0000", "cloth": "tone" } },
            "Frame": { "file": ")" + (Fixtures / "frame.svg").string() + R"(", "slice": [10, 10, 10, 10] },
            "Gone": { "file": "nowhere/gone.svg" }
        })");
    }
    ~ArtTest() override { engine::SpriteTable::SetCurrent({}); }

    void UseTable(const std::string& sprites) {
        std::ofstream(dir / "sprites.json") << R"({ "sprites": )" << sprites << "}";
        engine::SpriteTable::SetCurrent(engine::SpriteTable::Load(dir / "sprites.json", {{"tone", {0, 1, 0, 1}}}));
    }

    engine::Image& Picture(const std::string& name, Rect rect) {
        auto& image = testsupport::Place(*root, name, rect).AddComponent<engine::Image>();
        image.SetSprite(name);
        return image;
    }

    engine::Image& ArtFile(const std::string& file, Rect rect) {
        auto& image = testsupport::Place(*root, file, rect).AddComponent<engine::Image>();
        image.SetArtFile((Fixtures / file).string());
        return image;
    }

    engine::Pixels Draw() {
        Frames(1);
        return renderer->ReadPixels();
    }

    testsupport::TempDir dir;
    engine::Renderer* renderer = nullptr;
    engine::Node* root = nullptr;
};

TEST_F(ArtTest, PictureIsRasterisedAtTheSizeItIsDrawnNotScaledUp) {
    ArtFile("bar.svg", {0, 0, 16, 16});
    ArtFile("bar.svg", {100, 0, 64, 64});
    auto pixels = Draw();
    EXPECT_EQ(renderer->ArtRasterizations(), 2u);
    // Across the one-unit bar: pixels fully inked and pixels only partly inked (its anti-aliased edge).
    auto across = [&](int left, int width, int y) {
        std::pair<int, int> counts{0, 0};
        for (int x = left; x < left + width; ++x) {
            int value = pixels.At(x, y)[0];
            if (value >= 240) ++counts.first;
            else if (value > 15) ++counts.second;
        }
        return counts;
    };
    auto [smallFull, smallEdge] = across(0, 16, 8);
    auto [largeFull, largeEdge] = across(100, 64, 32);
    EXPECT_EQ(smallFull + smallEdge, 2);  // half of two columns
    EXPECT_EQ(largeFull, 4);
    // A sharp edge at both sizes: a 16-pixel picture stretched four times would blur it over several pixels.
    EXPECT_LE(largeEdge, 2);
}

TEST_F(ArtTest, SlotsTakeTheImagesColoursThenTheSpritesAndHonourAlpha) {
    Picture("Doll", {0, 0, 32, 32});
    Picture("Doll", {50, 0, 32, 32}).SetSlotColors({{"cloth", {0, 0, 1, 1}}});
    ArtFile("slots.svg", {100, 0, 32, 32}).SetSlotColors({{"skin", {1, 0, 0, 0.5f}}, {"cloth", {1, 1, 1, 1}}});
    auto pixels = Draw();
    EXPECT_EQ(pixels.At(8, 16), Red);    // the table's code
    EXPECT_EQ(pixels.At(24, 16), Green);  // the table's palette name
    EXPECT_EQ(pixels.At(58, 16), Red);
    EXPECT_EQ(pixels.At(74, 16), Blue);  // the image's own colour wins
    EXPECT_NEAR(pixels.At(108, 16)[0], 128, 2);  // half red over black
    EXPECT_EQ(pixels.At(124, 16), (Rgb{255, 255, 255}));
}

TEST_F(ArtTest, WhatCannotBeDrawnShowsTheMarkAndIsLoggedOnce) {
    std::ofstream(dir / "broken.svg") << "not a picture";
    struct Case {
        const char* what;
        std::function<void(engine::Image&)> use;
        std::string named;  // in the one log line
    };
    const Case cases[] = {
        {"unknown sprite", [](engine::Image& image) { image.SetSprite("NoSuchSprite"); }, "NoSuchSprite"},
        {"missing file", [](engine::Image& image) { image.SetSprite("Gone"); }, "gone.svg"},
        {"unfilled slot", [](engine::Image& image) {
             image.SetArtFile((Fixtures / "slots.svg").string());
             image.SetSlotColors({{"skin", {1, 0, 0, 1}}});
         }, "\"cloth\""},
        {"unparsable file", [&](engine::Image& image) { image.SetArtFile((dir / "broken.svg").string()); },
         "broken.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture log;
        auto& image = testsupport::Place(*root, c.what, {0, 0, 64, 64}).AddComponent<engine::Image>();
        c.use(image);
        auto pixels = Draw();
        int marked = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) marked += pixels.At(x, y) == Magenta;
        }
        EXPECT_GT(marked, 64 * 64 / 4);
        image.GetNode().Rect().anchoredPosition = {1, 0};  // drawn again
        Draw();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(c.named), std::string::npos) << log.Lines()[0].text;
        engine->Destroy(image.GetNode());
    }
}

TEST_F(ArtTest, CacheRasterisesOncePerSizeAndColours) {
    auto& first = Picture("Doll", {0, 0, 32, 32});
    Picture("Doll", {50, 0, 32, 32});
    Frames(3);
    EXPECT_EQ(renderer->ArtRasterizations(), 1u);
    first.SetColor({1, 1, 0, 1});                // a tint
    first.GetNode().Rect().localScale = {2, 2};  // a punch
    Frames(1);
    EXPECT_EQ(renderer->ArtRasterizations(), 1u);
    Picture("Doll", {100, 0, 48, 48});
    Frames(1);
    EXPECT_EQ(renderer->ArtRasterizations(), 2u);
    first.SetSlotColors({{"skin", {0, 0, 1, 1}}});
    Frames(1);
    EXPECT_EQ(renderer->ArtRasterizations(), 3u);
    renderer->SetPixelScale(2.0f);  // a window twice the canvas: each size afresh, once
    Frames(2);
    EXPECT_EQ(renderer->ArtRasterizations(), 6u);
    EXPECT_THROW(renderer->SetPixelScale(0.0f), std::invalid_argument);
}

TEST_F(ArtTest, NineSliceKeepsItsBordersAtEverySizeFromOneRasterisation) {
    Picture("Frame", {0, 0, 100, 60});
    Picture("Frame", {0, 100, 200, 100});
    auto pixels = Draw();
    EXPECT_EQ(renderer->ArtRasterizations(), 1u);
    for (auto [x, y] : {std::pair{2, 2}, {97, 57}, {50, 5}, {5, 30}, {2, 102}, {195, 150}, {100, 195}}) {
        EXPECT_EQ(pixels.At(x, y), Red) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{11, 11}, {88, 48}, {50, 30}, {11, 111}, {188, 188}, {100, 150}}) {
        EXPECT_EQ(pixels.At(x, y), Blue) << x << "," << y;
    }
    // Smaller than its borders: they shrink alike, so no centre is left.
    Picture("Frame", {300, 0, 12, 12});
    pixels = Draw();
    for (int y = 0; y < 12; ++y) {
        for (int x = 300; x < 312; ++x) EXPECT_EQ(pixels.At(x, y), Red) << x << "," << y;
    }
}

// What is shown outside the canvas (the window's icon) is rasterised from the table on its own.
TEST_F(ArtTest, ASpriteRasterisedOnItsOwnHasItsSizeAndColoursOrIsLoggedOnce) {
    SDL_Surface* doll = engine::SpriteRaster::Rasterize("Doll", 32, 32);
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->w, 32);
    EXPECT_EQ(doll->h, 32);
    auto at = [&](int x, int y) {
        Uint32 value = 0;
        SDL_LockSurface(doll);
        std::memcpy(&value, static_cast<const Uint8*>(doll->pixels) + y * doll->pitch + x * doll->format->BytesPerPixel,
                    doll->format->BytesPerPixel);
        SDL_UnlockSurface(doll);
        Rgb rgb{};
        SDL_GetRGB(value, doll->format, &rgb[0], &rgb[1], &rgb[2]);
        return rgb;
    };
    EXPECT_EQ(at(4, 8), Red);
    EXPECT_EQ(at(28, 8), Green);
    SDL_FreeSurface(doll);

    for (const char* sprite : {"Nobody", "Gone"}) {
        testsupport::LogCapture log;
        EXPECT_EQ(engine::SpriteRaster::Rasterize(sprite, 32, 32), nullptr) << sprite;
        ASSERT_EQ(log.Errors().size(), 1u) << sprite;
        EXPECT_NE(log.Errors()[0].find(sprite), std::string::npos) << log.Errors()[0];
    }
}

TEST_F(ArtTest, TintMultipliesAndFillCropsThePicture) {
    auto& image = ArtFile("slots.svg", {0, 0, 40, 40});
    image.SetSlotColors({{"skin", {1, 1, 1, 1}}, {"cloth", {0, 1, 1, 1}}});
    image.SetColor({1, 0, 0, 1});
    image.SetFilled(true);
    image.SetFillAmount(0.75f);
    auto pixels = Draw();
    EXPECT_EQ(pixels.At(10, 20), Red);    // white tinted red
    EXPECT_EQ(pixels.At(25, 20), Black);  // cyan tinted red
    EXPECT_EQ(pixels.At(29, 20), Black);
    image.SetColor({1, 1, 1, 1});
    pixels = Draw();
    EXPECT_EQ(pixels.At(25, 20), (Rgb{0, 255, 255}));
    EXPECT_EQ(pixels.At(31, 20), Black);  // beyond three quarters
}

// Whether every channel of `pixel` lies within a few steps of `wanted` (a band's colour is taken at its middle).
bool Near(const Rgb& pixel, const Rgb& wanted) {
    for (std::size_t i = 0; i < pixel.size(); ++i) {
        if (std::abs(int{pixel[i]} - int{wanted[i]}) > 4) return false;
    }
    return true;
}

// Colours top to bottom: a fill shades from one to the next, a picture is tinted row by row, and the image's own
// colour multiplies both; switched off, the image draws as before.
TEST_F(ArtTest, GradientShadesFillsAndTintsPicturesFromTopToBottom) {
    auto& fill = testsupport::Place(*root, "Fill", {0, 0, 40, 100}).AddComponent<engine::Image>();
    auto& fillGradient = fill.GetNode().AddComponent<engine::Gradient>();
    fillGradient.SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
    auto& picture = ArtFile("slots.svg", {100, 0, 40, 40});
    picture.SetSlotColors({{"skin", {1, 1, 1, 1}}, {"cloth", {1, 1, 0, 1}}});
    picture.GetNode().AddComponent<engine::Gradient>().SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}});

    auto pixels = Draw();
    EXPECT_PRED2(Near, pixels.At(20, 99), Red);  // top row
    EXPECT_PRED2(Near, pixels.At(20, 50), Green);
    EXPECT_PRED2(Near, pixels.At(20, 0), Blue);  // bottom row
    EXPECT_PRED2(Near, pixels.At(20, 75), (Rgb{128, 128, 0}));
    EXPECT_PRED2(Near, pixels.At(105, 39), Red);    // white picture, red at the top …
    EXPECT_PRED2(Near, pixels.At(105, 0), Green);   // … green at the bottom
    EXPECT_PRED2(Near, pixels.At(125, 20), (Rgb{128, 128, 0}));  // yellow tinted half red, half green

    fill.SetColor({0, 0, 1, 1});  // multiplies: red and green give black, blue stays
    pixels = Draw();
    EXPECT_EQ(pixels.At(20, 99), Black);
    EXPECT_PRED2(Near, pixels.At(20, 0), Blue);

    fillGradient.SetEnabled(false);
    pixels = Draw();
    EXPECT_EQ(pixels.At(20, 99), Blue);
    fillGradient.SetEnabled(true);
    fillGradient.SetColors({});  // no colours: no effect
    pixels = Draw();
    EXPECT_EQ(pixels.At(20, 99), Blue);
}

TEST(GradientTest, ColoursAreEvenlySpacedAndClamped) {
    engine::Gradient gradient;
    EXPECT_EQ(gradient.At(0.3f), Color{});
    gradient.SetColors({{0, 0, 0, 1}, {1, 1, 1, 0}});
    EXPECT_EQ(gradient.At(0.25f), (Color{0.25f, 0.25f, 0.25f, 0.75f}));
    EXPECT_EQ(gradient.At(-1.0f), (Color{0, 0, 0, 1}));
    EXPECT_EQ(gradient.At(2.0f), (Color{1, 1, 1, 0}));
    gradient.SetColors({{1, 0, 0, 1}});
    EXPECT_EQ(gradient.At(0.9f), (Color{1, 0, 0, 1}));
}

}  // namespace
