#pragma once
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/layout/HorizontalLayoutGroup.h"
#include "engine/layout/LayoutElement.h"
#include "engine/layout/Padding.h"
#include "engine/layout/VerticalLayoutGroup.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "scenes/common/Theme.h"

namespace engine {
class Button;
class Image;
class Node;
class Slider;
class Toggle;
}  // namespace engine

namespace vellora {

// The themed kit the screens are built from. A builder says what a screen is made of (a page with a header, a
// card, a row of a label and a switch, a primary button) and the kit takes every colour, sprite, font size and
// size from the current Theme; layout groups place the pieces, so no builder states a coordinate.
//
// Every piece is made on a node the caller names; what the pieces add below it has fixed names ("Label",
// "Icon", "Knob" …) that tests and the headless driver address.
class UiFactory {
public:
    // --- structure
    // A child stretched over its parent, `inset` in from its edges.
    static engine::Node& Fill(engine::Node& parent, const std::string& name, engine::Padding inset = {});
    // A child that no group places: its point `anchor` (fractions of its own rect, y up) lies on the same point of
    // its parent, moved by `offset`. For what floats over a screen or a card: a popup's card, a bar on an edge,
    // a close button in a corner.
    static engine::Node& Pinned(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 size, engine::Vector2 offset = {});
    // Children top down (column) or left to right (row), `spacing` apart inside `padding`; the group sets their
    // sizes from what they ask for, a column stretching them across its width and a row centring them across its
    // height.
    static engine::VerticalLayoutGroup& Column(engine::Node& node, float spacing, engine::Padding padding = {});
    static engine::HorizontalLayoutGroup& Row(engine::Node& node, float spacing, engine::Padding padding = {});
    // What the node asks its group for; a negative value leaves that to its content.
    static engine::LayoutElement& Sized(engine::Node& node, float width, float height);
    // A share of the room its group has to spare, across (width) and down (height).
    static engine::LayoutElement& Flexible(engine::Node& node, float width, float height);
    // Cells named `names`, `perRow` to a row (the rows "Row0", "Row1" … under a column `name`), sharing each
    // row's width equally.
    static std::vector<engine::Node*> Grid(engine::Node& parent, const std::string& name,
                                           const std::vector<std::string>& names, int perRow);

    // --- pieces
    // A rectangle of `color`; it catches taps, so what lies below does not get them.
    static engine::Image& Box(engine::Node& node, engine::Color color);
    // Shows nothing and catches the pointer over the node: a tab's taps, a scrolled box's drags.
    static engine::Image& HitArea(engine::Node& node);
    // The sprite `sprite` of the sprite table; it takes no taps.
    static engine::Image& Picture(engine::Node& node, const std::string& sprite);
    // A child picture `size` square.
    static engine::Image& Icon(engine::Node& parent, const std::string& name, const std::string& sprite, float size);
    // A text in the theme's font size for `style`; it takes no taps, so a tap on it reaches what lies below.
    static engine::Text& Label(engine::Node& node, const std::string& text, TextStyle style, engine::Color color,
                               engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
    // A button of `kind`: its art, its "Label" and, when `icon` names a sprite, an "Icon" before the label.
    static engine::Button& Button(engine::Node& node, ButtonKind kind, const std::string& label,
                                  const std::string& icon = {});
    // A round button `size` across with the picture `icon` on it.
    static engine::Button& RoundButton(engine::Node& node, const std::string& sprite, const std::string& icon,
                                       float size);
    // A card: its art around a column of what is added to it.
    static engine::Node& Card(engine::Node& parent, const std::string& name);

    struct HeaderParts {
        engine::Node& node;
        engine::Text& title;
        engine::Button* back;  // null without one
    };
    // The band across the top of a page: "Title" in its middle and, with `back`, the round "BackButton" at its
    // left (the caller binds it).
    static HeaderParts Header(engine::Node& page, const std::string& title, bool back);
    // The round "CloseButton" at the right of a page's `header`, across from where the back button sits (the
    // caller binds it).
    static engine::Button& CloseButton(engine::Node& header);

    struct PageParts {
        engine::Node& node;
        HeaderParts header;
        engine::Node& content;  // a column below the header, clear of the bottom bar
    };
    // A full-screen page `name` over the screen's background: the "Header" and the "Content" column.
    static PageParts Page(engine::Node& screen, const std::string& name, const std::string& title, bool back);
    // What a page without its screen yet shows: a card with the page's picture and `text`.
    static engine::Node& EmptyState(engine::Node& content, const std::string& text);

    // A box `name` that grows with its "Content" (a column, returned) up to `maxHeight`, then scrolls it.
    static engine::Node& ScrollingColumn(engine::Node& parent, const std::string& name, float maxHeight);
    // The "Card" of a popup or dialog: in the middle of `overlay`, as wide as a popup, its art `sprite` around a
    // column (`padding` in, `spacing` apart) that it grows with.
    static engine::Node& PopupCard(engine::Node& overlay, const std::string& sprite, engine::Padding padding,
                                   float spacing);
    // The "Card" of a dialog: a popup card in the dialog's art, the picture `icon` in the "Band" across its top.
    static engine::Node& DialogCard(engine::Node& overlay, const std::string& icon, float spacing);
    // A shade over the whole screen that keeps taps from what lies below.
    static engine::Node& Overlay(engine::Node& layer, const std::string& name);

    // A slider's track with its "Fill" and "Handle"; the caller sets its range.
    static engine::Slider& Slider(engine::Node& node);

    struct SwitchParts {
        engine::Image& body;
        engine::Node& knob;
    };
    // An on/off switch on `node`: the track, which takes the switch's colour, and its "Knob", placed on.
    // The node takes taps through a Button; VLSwitchController moves the knob and colours the track.
    static SwitchParts Switch(engine::Node& node);
    // The same look for a switch that is a Toggle: the knob slides and the track changes colour as the
    // toggle turns on and off.
    static engine::Toggle& ToggleSwitch(engine::Node& node);

private:
    static SwitchParts SwitchLook(engine::Node& node, bool on);
};

}  // namespace vellora
