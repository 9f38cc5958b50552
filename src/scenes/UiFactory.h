#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

namespace vellora {

// The node shapes the scenes are made of, in canvas units (540 x 960, y up), so that every screen looks alike:
// placed nodes, colour boxes, labels, labelled buttons and full-screen panels with a title.
class UiFactory {
public:
    static constexpr engine::Color Ink{0.16f, 0.12f, 0.24f, 1.0f};
    static constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color Muted{0.45f, 0.41f, 0.55f, 1.0f};
    static constexpr engine::Color PanelColor{0.95f, 0.93f, 0.98f, 1.0f};
    static constexpr engine::Color BarColor{0.24f, 0.15f, 0.38f, 1.0f};
    static constexpr engine::Color Accent{0.98f, 0.42f, 0.46f, 1.0f};
    static constexpr engine::Color Quiet{0.62f, 0.58f, 0.72f, 1.0f};
    static constexpr engine::Color Picture{0.80f, 0.76f, 0.92f, 1.0f};
    static constexpr engine::Color Shade{0.0f, 0.0f, 0.0f, 0.55f};

    // Where a node sits: its pivot at that fraction of its parent, and of itself.
    static constexpr engine::Vector2 Top{0.5f, 1.0f};
    static constexpr engine::Vector2 Middle{0.5f, 0.5f};
    static constexpr engine::Vector2 Bottom{0.5f, 0.0f};

    static constexpr float ScreenWidth = 540.0f;
    // The room the bars take at the top and the bottom of the screen; panels keep their content between.
    static constexpr float TopBarHeight = 96.0f;
    static constexpr float BottomBarHeight = 110.0f;

    // A child whose point `anchor` (a fraction of its own rect) lies at the same fraction of its parent, moved
    // by `offset`, of `size`.
    static engine::Node& Child(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 offset, engine::Vector2 size);
    // A child stretched over its parent.
    static engine::Node& Fill(engine::Node& parent, const std::string& name);

    static engine::Image& Box(engine::Node& node, engine::Color color);
    // A text that is never hit by the pointer, so a tap on it reaches what lies below.
    static engine::Text& Label(engine::Node& node, const std::string& text, int fontSize, engine::Color color,
                               engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
    // A button with a face of `face` and the label `label` (the child "Label") over it.
    static engine::Button& Button(engine::Node& node, const std::string& label, engine::Color face,
                                  int fontSize = 24);

    // A full-screen panel of the panel colour with `title` (the child "Title") below the top bar.
    static engine::Node& Panel(engine::Node& parent, const std::string& name, const std::string& title);
    // The panel's "BackButton", in its top left corner; the caller binds it.
    static engine::Button& BackButton(engine::Node& panel);
};

}  // namespace vellora
