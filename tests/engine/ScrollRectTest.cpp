#include <array>
#include <cstdint>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "UiPlacement.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/LayoutElement.h"
#include "engine/layout/VerticalLayoutGroup.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using engine::Input;
using engine::Rect;
using engine::Vector2;
using testsupport::Place;
using Rgb = std::array<std::uint8_t, 3>;
using FitMode = engine::ContentSizeFitter::FitMode;

constexpr Rgb Black{0, 0, 0}, Red{255, 0, 0}, Green{0, 255, 0};

// Makes `node` hang from the top of its parent, as wide as it, `height` tall.
void HangFromTop(engine::Node& node, float height) {
    auto& rect = node.Rect();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.anchoredPosition = {};
    rect.sizeDelta = {0, height};
}

class ScrollRectTest : public testsupport::EngineTest {
protected:
    ScrollRectTest() : root(testsupport::ScreenRoot(TestScene(), "Canvas")) {
        auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
        renderer = offscreen.get();
        engine->SetRenderStage(std::move(offscreen));
    }

    // A 200 x 200 viewport at (100, 100) with a mask, scrolling a 200 x 600 content: a red, a green and a blue
    // band from the top down.
    engine::ScrollRect& Bands() {
        engine::Node& view = Place(root, "Scroll", {100, 100, 200, 200});
        view.AddComponent<engine::Image>().SetColor({0.2f, 0.2f, 0.2f, 1});
        view.AddComponent<engine::RectMask>();
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        engine::Node& content = view.AddChild("Content");
        HangFromTop(content, 600);
        for (auto [name, y, color] : {std::tuple{"Red", 400.0f, engine::Color{1, 0, 0, 1}},
                                      std::tuple{"Green", 200.0f, engine::Color{0, 1, 0, 1}},
                                      std::tuple{"Blue", 0.0f, engine::Color{0, 0, 1, 1}}}) {
            Place(content, name, {0, y, 200, 200}).AddComponent<engine::Image>().SetColor(color);
        }
        content.Find("Blue")->AddComponent<engine::Button>();  // the wheel scrolls past it
        scroll.SetContent(&content);
        return scroll;
    }

    void Drag(Vector2 from, Vector2 to) {
        Input::PointerDown(from);
        Input::PointerMove(to);
        Input::PointerUp(to);
        Frames(2);
    }

    engine::Node& root;
    engine::Renderer* renderer = nullptr;
};

TEST_F(ScrollRectTest, TheMaskClipsDrawingAndHitsToTheViewport) {
    Bands();
    Frames(1);
    auto pixels = renderer->ReadPixels();
    EXPECT_EQ(pixels.At(150, 299), Red);
    EXPECT_EQ(pixels.At(150, 100), Red);
    EXPECT_EQ(pixels.At(150, 99), Black);  // the green band lies here, masked
    EXPECT_EQ(pixels.At(150, 301), Black);
    EXPECT_EQ(Input::RaycastTopmost({150, 50}), nullptr);
    EXPECT_EQ(Input::RaycastTopmost({150, 150})->Name(), "Red");
}

TEST_F(ScrollRectTest, DragAndWheelMoveTheContentWithinItsEdges) {
    auto& scroll = Bands();
    engine::Node& content = *scroll.Content();
    int changes = 0;
    scroll.onValueChanged.AddListener([&](Vector2) { ++changes; });
    Frames(1);
    EXPECT_EQ(scroll.NormalizedPosition(), (Vector2{0, 1}));

    Drag({150, 150}, {170, 250});  // up by 100; it does not scroll sideways past the edge
    EXPECT_EQ(scroll.NormalizedPosition(), (Vector2{0, 0.75f}));
    EXPECT_EQ(renderer->ReadPixels().At(150, 150), Green);
    Drag({150, 150}, {150, 900});  // far past the bottom edge: stops at it
    EXPECT_EQ(scroll.NormalizedPosition().y, 0);
    EXPECT_EQ(content.LocalRect().y, 100);

    Input::PointerMove({150, 150});  // over the blue band's button
    Input::Scroll({0, 1});             // a notch away from the player: towards the top
    Frames(1);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 0.1f);
    Input::Scroll({0, 50});
    Frames(1);
    EXPECT_EQ(scroll.NormalizedPosition().y, 1);
    EXPECT_EQ(changes, 4);

    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(content.LocalRect().y + content.LocalRect().height, 500);

    // Content that fits shows its top, and goes nowhere.
    content.Rect().sizeDelta = {0, 150};
    Input::Scroll({0, -3});
    Frames(1);
    EXPECT_EQ(scroll.NormalizedPosition(), (Vector2{0, 1}));
    EXPECT_EQ(content.LocalRect().y + content.LocalRect().height, 300);
}

TEST_F(ScrollRectTest, APressOnAButtonInsideIsItsTapUntilItWandersThenDragsTheContent) {
    auto& scroll = Bands();
    int taps = 0;
    scroll.Content()->Find("Red")->AddComponent<engine::Button>().onClick.AddListener([&] { ++taps; });
    Frames(1);

    Drag({150, 150}, {155, 158});  // a finger's jitter: still a tap
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(scroll.NormalizedPosition().y, 1);

    Input::PointerDown({150, 150});
    Frames(1);
    Input::PointerMove({150, 200});
    Frames(1);
    Input::PointerMove({150, 250});  // up by 100, all of it, the slop too
    Input::PointerUp({150, 250});
    Frames(2);
    EXPECT_EQ(scroll.NormalizedPosition().y, 0.75f);
    EXPECT_EQ(taps, 1) << "a drag is no tap";

    scroll.SetVerticalNormalizedPosition(1);
    Frames(1);
    Drag({150, 150}, {150, 150});
    EXPECT_EQ(taps, 2) << "the next press is a tap again";
}

// A card of a title, a message and buttons that grows with its message up to a cap, and scrolls the message past it.
TEST_F(ScrollRectTest, ACardGrowsWithItsMessageUpToItsCapThenTheMessageScrolls) {
    engine::Node& card = Place(root, "Card", {20, 100, 300, 1});
    auto& column = card.AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding(engine::Padding::All(10));
    column.SetSpacing(8);
    column.SetChildForceExpandWidth(true);
    card.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    Place(card, "Title", {0, 0, 1, 1}).AddComponent<engine::LayoutElement>().SetPreferredHeight(40);
    engine::Node& view = Place(card, "Message", {0, 0, 1, 1});
    view.AddComponent<engine::RectMask>();
    view.AddComponent<engine::LayoutElement>().SetMaxHeight(200);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    engine::Node& content = view.AddChild("Text");
    HangFromTop(content, 0);
    auto& message = content.AddComponent<engine::Text>();
    message.SetFontSize(20);
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    scroll.SetContent(&content);
    Place(card, "Buttons", {0, 0, 1, 1}).AddComponent<engine::LayoutElement>().SetPreferredHeight(50);
    const float frame = 10 + 40 + 8 + 8 + 50 + 10;

    message.SetText("Saved.");
    Frames(1);
    const float oneLine = message.PreferredHeight(280);
    EXPECT_EQ(view.LocalRect().height, oneLine);
    EXPECT_EQ(card.LocalRect().height, frame + oneLine);

    std::string story;
    for (int i = 0; i < 30; ++i) story += "A line of the story that goes on. ";
    message.SetText(story);
    Frames(1);
    EXPECT_EQ(content.LocalRect().width, 280);
    EXPECT_EQ(content.LocalRect().height, message.PreferredHeight(280));
    EXPECT_GT(content.LocalRect().height, 200);
    EXPECT_EQ(view.LocalRect().height, 200);
    EXPECT_EQ(card.LocalRect().height, frame + 200);
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_EQ(content.LocalRect().y, view.LocalRect().y);

    // Short again: the card shrinks back and the message shows from its top.
    message.SetText("Saved.");
    Frames(1);
    EXPECT_EQ(card.LocalRect().height, frame + oneLine);
    EXPECT_EQ(scroll.NormalizedPosition().y, 1);
    EXPECT_EQ(content.LocalRect().y, view.LocalRect().y);
}

}  // namespace
