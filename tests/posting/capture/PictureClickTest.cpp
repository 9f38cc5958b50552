/*
 * Takes pictures of an offscreen screen of 180 by 320 pixels and checks when they arrive and what
 * they show. TakePicture catches the next drawn frame, lays it on the phone image about 0.2 s
 * later and then runs an action, while TakeScreenshot hands the picture to a callback instead.
 * Changing the background colour between frames tells which frame was caught.
 */
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "posting/capture/PictureClick.h"

namespace vellora {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

// A blue screen with a phone image, as an offscreen renderer draws it.
class PictureClickTest : public testsupport::EngineTest {
protected:
    PictureClickTest() {
        auto offscreen = engine::Renderer::CreateOffscreen(180, 320);
        engine->SetRenderStage(std::move(offscreen));
        engine::Node& root = TestScene().CreateRoot("Canvas");
        root.Rect().Stretch();
        engine::Node& back = root.AddChild("Back");
        back.Rect().Stretch();
        background = &back.AddComponent<engine::Image>();
        background->SetColor({0, 0, 1, 1});
        engine::Node& phone = root.AddChild("Phone");
        // Keeps the phone clear of pixel (100, 200), which a test samples to read the background.
        phone.Rect().PlaceAt({10, 10, 18, 32});
        camera = &phone.AddComponent<PictureClick>();
        camera->Screenshot_image = &phone.AddComponent<engine::Image>();
        Frames(1);
    }
    const engine::Image& Phone() { return *camera->Screenshot_image; }

    engine::Image* background = nullptr;
    PictureClick* camera = nullptr;
};

TEST_F(PictureClickTest, ThePictureOfTheFrameIsOnThePhone0point2sLaterAndThenTheActionRuns) {
    std::vector<std::string> order;
    // The action looks at the phone at the moment it runs, so the recorded text tells whether
    // placing came first.
    camera->TakePicture([&] { order.push_back(Phone().Picture() ? "action after placing" : "action before placing"); });
    background->SetColor({1, 0, 0, 1});  // what this frame draws
    Frames(1);
    background->SetColor({0, 1, 0, 1});
    EXPECT_FALSE(Phone().Picture()) << "not before 0.2 s";
    // 0.15 s stays below the delay, and the further 0.1 s passes it at about 0.25 s.
    Seconds(0.15);
    EXPECT_FALSE(Phone().Picture());
    EXPECT_TRUE(order.empty());
    Seconds(0.1);
    ASSERT_TRUE(Phone().Picture());
    EXPECT_EQ(order, std::vector<std::string>{"action after placing"});
    const engine::Pixels& picture = *Phone().Picture();
    EXPECT_EQ(picture.width, 180);
    EXPECT_EQ(picture.height, 320);
    EXPECT_EQ(picture.At(100, 200), (Rgb{255, 0, 0})) << "the frame drawn when the picture was taken";
}

TEST_F(PictureClickTest, AHiddenCameraLaysNothingOnThePhoneAndRunsNoAction) {
    bool ran = false;
    camera->TakePicture([&] { ran = true; });
    Frames(1);
    // The frame has been drawn but the delay is still running. Hiding the camera drops the picture
    // for good: showing it again does not resume the wait.
    camera->GetNode().SetActive(false);
    Seconds(0.5);
    camera->GetNode().SetActive(true);
    Seconds(0.5);
    EXPECT_FALSE(Phone().Picture());
    EXPECT_FALSE(ran);

    // A plain screenshot hands the picture over at the same time instead; placing it shows it.
    std::shared_ptr<const engine::Pixels> shot;
    camera->TakeScreenshot([&](std::shared_ptr<const engine::Pixels> picture) { shot = std::move(picture); });
    Seconds(0.15);
    EXPECT_FALSE(shot);
    Seconds(0.1);
    ASSERT_TRUE(shot);
    EXPECT_FALSE(Phone().Picture());
    camera->PlaceImageonPhone(shot);
    // Compares pointers, so the phone has to hold the same Pixels object and not a copy.
    EXPECT_EQ(Phone().Picture(), shot);
}

}  // namespace
}  // namespace vellora
