/*
 * Builds the scenes' common node shapes from two primitives, Child for placed nodes and Fill for
 * stretched ones. Box and Label add a component to a node that exists already, and Button, Panel
 * and BackButton combine these. No state is kept here; the nodes belong to the tree they are added
 * to.
 */
#include "scenes/UiFactory.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace vellora {

namespace {
// 96 + 24 = 120 units below the panel's top edge, shared by the title and the back button so that
// they line up.
constexpr float TitleTop = UiFactory::TopBarHeight + 24.0f;
}  // namespace

engine::Node& UiFactory::Child(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 offset, engine::Vector2 size) {
    engine::Node& node = parent.AddChild(name);
    auto& rect = node.Rect();
    // Equal anchors make sizeDelta the node's real size. With anchor {1, 1} and offset {-20, -16},
    // the top right corner lies 20 left of and 16 below the parent's.
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = anchor;
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    return node;
}

engine::Node& UiFactory::Fill(engine::Node& parent, const std::string& name) {
    engine::Node& node = parent.AddChild(name);
    node.Rect().Stretch();
    return node;
}

engine::Image& UiFactory::Box(engine::Node& node, engine::Color color) {
    auto& image = node.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Text& UiFactory::Label(engine::Node& node, const std::string& text, int fontSize, engine::Color color,
                               engine::TextAlignment alignment) {
    auto& label = node.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& UiFactory::Button(engine::Node& node, const std::string& label, engine::Color face, int fontSize) {
    Box(node, face);
    auto& button = node.AddComponent<engine::Button>();
    // The label is a child stretched over the face, so it follows the button's size.
    Label(Fill(node, "Label"), label, fontSize, White);
    return button;
}

engine::Node& UiFactory::Panel(engine::Node& parent, const std::string& name, const std::string& title) {
    engine::Node& panel = Fill(parent, name);
    Box(panel, PanelColor);
    Label(Child(panel, "Title", Top, {0.0f, -TitleTop}, {360.0f, 56.0f}), title, 38, Ink).SetBold(true);
    return panel;
}

engine::Button& UiFactory::BackButton(engine::Node& panel) {
    engine::Node& node = Child(panel, "BackButton", {0.0f, 1.0f}, {20.0f, -TitleTop}, {96.0f, 56.0f});
    return Button(node, "Back", Quiet, 22);
}

}  // namespace vellora
