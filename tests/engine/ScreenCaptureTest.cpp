/*
 * Checks when a screen capture is answered and what it holds, and how an Image shows a picture
 * made of raw pixels. Captures are asked for through a static call and answered through a callback
 * during a later step of the frame, so the tests keep the result in a shared pointer and look at
 * it after Frames. Drawing needs UseRenderer first; one test leaves it out to see the answer given
 * without a renderer.
 */
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "UiPlacement.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace {

using engine::Color;
using Picture = std::shared_ptr<const engine::Pixels>;
using Rgb = std::array<std::uint8_t, 3>;
using testsupport::Place;

constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Blue{0, 0, 255};

// In its first update turns its box blue and asks for a capture; an end-of-frame routine then notes whether the
// picture had come.
class PaintAndCapture : public engine::Component {
public:
    engine::Image* box = nullptr;
    Picture picture;
    int answers = 0;
    bool answeredBeforeEndOfFrame = false;

protected:
    void Update() override {
        // Acts in the first update only. Without this each frame would ask for another capture and
        // the count of answers would grow.
        if (done_) return;
        done_ = true;
        box->SetColor({0, 0, 1, 1});
        // The callback keeps a pointer to this component, so the component has to live until the
        // capture is answered.
        engine::Renderer::CaptureScreen([this](Picture shot) {
            picture = std::move(shot);
            ++answers;
        });
        StartRoutine(NoteAtEndOfFrame());
    }

private:
    engine::Routine NoteAtEndOfFrame() {
        co_await engine::EndOfFrame{};
        // Looks for exactly one answer, so a capture answered twice by then would fail as well as
        // one not answered yet.
        answeredBeforeEndOfFrame = answers == 1;
    }
    bool done_ = false;
};

class ScreenCaptureTest : public testsupport::EngineTest {
protected:
    // A separate call and not part of the constructor, so that a test can also run with no
    // renderer set.
    void UseRenderer() {
        auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
        renderer = offscreen.get();
        engine->SetRenderStage(std::move(offscreen));
    }
    engine::Node& Root() { return testsupport::ScreenRoot(TestScene(), "Canvas"); }
    engine::Image& Box(engine::Node& parent, const std::string& name, engine::Rect rect, Color color) {
        auto& image = Place(parent, name, rect).AddComponent<engine::Image>();
        image.SetColor(color);
        return image;
    }

    engine::Renderer* renderer = nullptr;
};

TEST_F(ScreenCaptureTest, ACaptureHoldsTheFrameAsDrawnAndComesBeforeEndOfFrameRoutines) {
    UseRenderer();
    auto& root = Root();
    auto& painter = root.AddComponent<PaintAndCapture>();
    // Must be set before the first frame, because Update uses the pointer without checking it.
    painter.box = &Box(root, "Box", {100, 100, 200, 100}, {1, 0, 0, 1});
    Frames(1);
    ASSERT_EQ(painter.answers, 1);
    EXPECT_TRUE(painter.answeredBeforeEndOfFrame);
    ASSERT_EQ(painter.picture->width, 540);
    ASSERT_EQ(painter.picture->height, 960);
    // The box covers x from 100 to 299 and y from 100 to 199, so (150, 150) lies inside it and
    // (50, 50) on the bare background.
    EXPECT_EQ(painter.picture->At(150, 150), Blue) << "drawn after the update that changed it";
    EXPECT_EQ(painter.picture->At(50, 50), Black);

    // A frame in which nothing changed draws nothing, and still answers; a capture asked for by an answer is
    // the next frame's.
    Picture first, second;
    engine::Renderer::CaptureScreen([&](Picture shot) {
        first = std::move(shot);
        engine::Renderer::CaptureScreen([&](Picture next) { second = std::move(next); });
    });
    // Read just before the frame, so the check that follows proves the capture was answered
    // without a new drawing.
    const auto drawn = renderer->FramesDrawn();
    Frames(1);
    EXPECT_EQ(renderer->FramesDrawn(), drawn);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->At(150, 150), Blue);
    EXPECT_FALSE(second);
    // Changing the box makes the second capture differ from the first, so red shows that it holds
    // the later frame.
    painter.box->SetColor({1, 0, 0, 1});
    Frames(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->At(150, 150), Red);
}

TEST_F(ScreenCaptureTest, WithoutARendererTheCaptureIsAnEmptyPictureAtTheNextFrame) {
    testsupport::LogCapture log;
    Picture picture;
    engine::Renderer::CaptureScreen([&](Picture shot) { picture = std::move(shot); });
    EXPECT_FALSE(picture) << "never inside the call";
    Frames(1);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->Empty());
    EXPECT_TRUE(log.Contains("No renderer draws the screen"));
}

TEST_F(ScreenCaptureTest, AnImageShowsAPictureWholeKeepingItsShapeAndItsTextureGoesWithIt) {
    UseRenderer();
    // Two pixels: red, then blue; shown 2:1 in a square, so in a band across its middle.
    auto picture = std::make_shared<engine::Pixels>(engine::Pixels{2, 1, {255, 0, 0, 0, 0, 255}});
    auto& image = Box(Root(), "Phone", {100, 100, 200, 200}, {1, 1, 1, 1});
    image.SetSprite("ignored");
    image.SetPicture(picture);
    // Setting a picture takes the place of the sprite named before it.
    EXPECT_TRUE(image.Sprite().empty());
    Frames(1);
    auto pixels = renderer->ReadPixels();
    EXPECT_EQ(pixels.At(150, 200), Red);
    EXPECT_EQ(pixels.At(250, 200), Blue);
    EXPECT_EQ(pixels.At(150, 151), Red);
    EXPECT_EQ(pixels.At(150, 148), Black) << "above and below the band the rect stays empty";
    EXPECT_EQ(pixels.At(150, 252), Black);
    EXPECT_EQ(renderer->PicturesKept(), 1u);

    // A malformed picture is not read past its bytes: the missing-picture mark stands there instead.
    testsupport::LogCapture log;
    // A picture of 4 by 4 pixels needs 48 bytes at three each, and this one has 3.
    image.SetPicture(std::make_shared<engine::Pixels>(engine::Pixels{4, 4, {1, 2, 3}}));
    Frames(1);
    EXPECT_TRUE(log.Contains("holds 3 bytes"));
    EXPECT_NE(renderer->ReadPixels().At(150, 200), Red);

    image.SetPicture(nullptr);
    // The test's own reference has to go as well. The renderer's count falls to zero only once
    // neither the image nor the test holds a picture.
    picture.reset();
    Frames(1);
    EXPECT_EQ(renderer->PicturesKept(), 0u) << "no one holds the pictures any more";
    EXPECT_EQ(renderer->ReadPixels().At(150, 200), White) << "without a picture, the image's colour";
}

}  // namespace
