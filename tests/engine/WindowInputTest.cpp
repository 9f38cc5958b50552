// The window's pointer mapped back to the canvas through the letterbox the canvas is shown in; no display needed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LeftClick.h"
#include "TestEngine.h"
#include "UiPlacement.h"
#include "engine/input/Input.h"
#include "engine/input/Letterbox.h"
#include "engine/input/WindowInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

using engine::Letterbox;
using engine::PixelRect;

TEST(LetterboxTest, TheCanvasFillsAsMuchOfTheWindowAsItsShapeAllowsCentred) {
    struct Case {
        const char* name;
        int windowWidth, windowHeight;
        float scale;
        PixelRect shown;
    };
    const Case cases[] = {
        {"same shape, larger", 810, 1440, 1.5f, {0, 0, 810, 1440}},
        {"same size", 540, 960, 1.0f, {0, 0, 540, 960}},
        {"wider: bars left and right", 1000, 1440, 1.5f, {95, 0, 810, 1440}},
        {"taller: bars above and below", 810, 1600, 1.5f, {0, 80, 810, 1440}},
        {"smaller than the canvas", 1024, 768, 0.8f, {296, 0, 432, 768}},
        {"a window of nothing", 0, 0, 1.0f / 960.0f, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        Letterbox view = Letterbox::Fit(540, 960, c.windowWidth, c.windowHeight);
        EXPECT_FLOAT_EQ(view.Scale(), c.scale) << c.name;
        EXPECT_EQ(view.Shown(), c.shown) << c.name;
    }
}

TEST(LetterboxTest, AWindowPixelMapsToTheCanvasPointUnderItsCentre) {
    struct Case {
        const char* name;
        int windowWidth, windowHeight;
        int x, y;  // window pixel, y down
        float canvasX, canvasY;
    };
    const Case cases[] = {
        {"top-left pixel at 1.5", 810, 1440, 0, 0, 0.5f / 1.5f, 960.0f - 0.5f / 1.5f},
        {"bottom-right pixel at 1.5", 810, 1440, 809, 1439, 809.5f / 1.5f, 960.0f - 1439.5f / 1.5f},
        {"past the left bar of a wider window", 1000, 1440, 95, 720, 0.5f / 1.5f, 960.0f - 720.5f / 1.5f},
        {"in the left bar: off the canvas", 1000, 1440, 10, 720, -84.5f / 1.5f, 960.0f - 720.5f / 1.5f},
        {"below the top bar of a taller window", 810, 1600, 300, 80, 300.5f / 1.5f, 960.0f - 0.5f / 1.5f},
    };
    for (const Case& c : cases) {
        engine::Vector2 point = Letterbox::Fit(540, 960, c.windowWidth, c.windowHeight).ToCanvas(c.x, c.y);
        EXPECT_NEAR(point.x, c.canvasX, 1e-3f) << c.name;
        EXPECT_NEAR(point.y, c.canvasY, 1e-3f) << c.name;
    }
}

class WindowInputTest : public testsupport::EngineTest {
protected:
    WindowInputTest() {
        auto& root = testsupport::ScreenRoot(TestScene(), "Canvas");
        // Two buttons side by side at the bottom, one at the top right corner.
        AddButton(root, "Left", {0, 0, 270, 100});
        AddButton(root, "Right", {270, 0, 270, 100});
        AddButton(root, "Corner", {500, 920, 40, 40});
    }

    void AddButton(engine::Node& root, const std::string& name, engine::Rect rect) {
        engine::Node& node = testsupport::Place(root, name, rect);
        node.AddComponent<engine::Image>();
        node.AddComponent<engine::Button>().onClick.AddListener([this, name] { clicks.push_back(name); });
    }

    // A left click at window pixel (x, y), as SDL reports it, delivered through `view`.
    void Click(const Letterbox& view, int x, int y) {
        for (const SDL_Event& event : testsupport::LeftClick(x, y)) {
            engine::WindowInput::Deliver(event, view);
            Frames(1);
        }
    }

    std::vector<std::string> clicks;
};

TEST_F(WindowInputTest, AWindowClickAtScaleOnePointFiveLandsOnTheRightNode) {
    const Letterbox view = Letterbox::Fit(540, 960, 810, 1440);
    ASSERT_FLOAT_EQ(view.Scale(), 1.5f);
    Click(view, 400, 1430);  // canvas (267, 6): just left of the middle, at the bottom
    Click(view, 410, 1430);  // canvas (273, 6): just right of it
    Click(view, 800, 10);    // canvas (534, 953): the corner
    Click(view, 400, 1200);  // canvas (267, 160): above the buttons, nothing there
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Right", "Corner"}));
    EXPECT_NEAR(engine::Input::PointerPosition().x, 400.5f / 1.5f, 1e-3f);
    EXPECT_NEAR(engine::Input::PointerPosition().y, 960.0f - 1200.5f / 1.5f, 1e-3f);
}

TEST_F(WindowInputTest, ClicksInTheBarsMissTheCanvasAndClicksBesideThemHit) {
    const Letterbox wider = Letterbox::Fit(540, 960, 1000, 1440);  // bars 95 pixels wide on either side
    Click(wider, 90, 1430);
    Click(wider, 96, 1430);
    Click(wider, 903, 1430);
    Click(wider, 906, 1430);
    const Letterbox taller = Letterbox::Fit(540, 960, 810, 1600);  // bars 80 pixels high above and below
    Click(taller, 805, 78);
    Click(taller, 805, 82);
    Click(taller, 5, 1515);
    Click(taller, 5, 1522);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Right", "Corner", "Left"}));
}

}  // namespace
