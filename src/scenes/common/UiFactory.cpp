/*
 * Assembles themed widgets from engine nodes and components, reading the current Theme at the
 * moment a piece is built. Placement works in two ways: Fill and Pinned write a node's rect
 * themselves, for parents without a layout group, while Column and Row hand placement to a group
 * that reads the wishes set by Sized and Flexible. The larger pieces, such as pages, cards and
 * dialogs, are made by calling the smaller ones. Apart from the layout element, which is looked up
 * first, components are added without a check for an existing one, so a piece is meant to be put
 * on a node once.
 */
#include "scenes/common/UiFactory.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/HorizontalLayoutGroup.h"
#include "engine/layout/LayoutElement.h"
#include "engine/layout/VerticalLayoutGroup.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "shell/settings/VLSwitchController.h"

namespace vellora {

namespace {

// What a hit area is drawn in: nothing.
constexpr engine::Color Clear{1.0f, 1.0f, 1.0f, 0.0f};
// The share of a button's face its icon takes.
constexpr float IconShare = 0.6f;
constexpr engine::Vector2 Middle{0.5f, 0.5f};

const Theme& Style() { return Theme::Current(); }

// Alpha is blended like the other channels. A share of 0 gives from and 1 gives to; a channel
// going from 0.2 to 1.0 stands at 0.4 when share is 0.25.
engine::Color Mix(engine::Color from, engine::Color to, float share) {
    return {std::lerp(from.r, to.r, share), std::lerp(from.g, to.g, share), std::lerp(from.b, to.b, share),
            std::lerp(from.a, to.a, share)};
}

// Reuses the element a node already has, so that calls can be combined: Slider fixes the height
// with Sized and then asks for spare width with Flexible, and both settings end up on one element
// instead of two competing ones.
engine::LayoutElement& Element(engine::Node& node) {
    if (auto* element = node.GetComponent<engine::LayoutElement>()) return *element;
    return node.AddComponent<engine::LayoutElement>();
}

}  // namespace

engine::Node& UiFactory::Fill(engine::Node& parent, const std::string& name, engine::Padding inset) {
    engine::Node& node = parent.AddChild(name);
    auto& rect = node.Rect();
    rect.Stretch();
    // On a stretched rect sizeDelta is the difference from the parent's size, hence the minus
    // signs. In a parent 400 wide, insets of 10 left and 30 right give -40, a node 360 wide.
    rect.sizeDelta = {-(inset.left + inset.right), -(inset.top + inset.bottom)};
    // Uneven insets also shift the centre: 10 left and 30 right move it by -10, so the node runs
    // from 10 to 370 of 400. The vertical term is bottom minus top because y points up.
    rect.anchoredPosition = {(inset.left - inset.right) / 2.0f, (inset.bottom - inset.top) / 2.0f};
    return node;
}

engine::Node& UiFactory::Pinned(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 size, engine::Vector2 offset) {
    engine::Node& node = parent.AddChild(name);
    auto& rect = node.Rect();
    // With both anchors on one point the rect does not stretch, so sizeDelta is the plain size.
    // The pivot on the same fraction keeps the node inside its parent at an edge: anchor x = 1
    // lays right edge on right edge, and a negative offset then moves it inwards.
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = anchor;
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    return node;
}

engine::VerticalLayoutGroup& UiFactory::Column(engine::Node& node, float spacing, engine::Padding padding) {
    auto& column = node.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(spacing);
    column.SetPadding(padding);
    column.SetChildForceExpandWidth(true);
    return column;
}

engine::HorizontalLayoutGroup& UiFactory::Row(engine::Node& node, float spacing, engine::Padding padding) {
    auto& row = node.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(spacing);
    row.SetPadding(padding);
    // A default that callers replace through the returned group, as Button and Grid do to centre
    // their content.
    row.SetChildAlignment(engine::Alignment::MiddleLeft);
    return row;
}

engine::LayoutElement& UiFactory::Sized(engine::Node& node, float width, float height) {
    engine::LayoutElement& element = Element(node);
    // Minimum and preferred size are equal, so a group short of room cannot squeeze the node. The
    // flexible size is left alone, so it may still grow where Flexible asks for that.
    element.SetMinWidth(width);
    element.SetPreferredWidth(width);
    element.SetMinHeight(height);
    element.SetPreferredHeight(height);
    return element;
}

engine::LayoutElement& UiFactory::Flexible(engine::Node& node, float width, float height) {
    engine::LayoutElement& element = Element(node);
    element.SetFlexibleWidth(width);
    element.SetFlexibleHeight(height);
    return element;
}

// The cells come back in the order of names, so callers can match them by index. perRow divides
// the index and must be at least 1. Five names at two per row make Row0 and Row1 with two cells
// each and Row2 with one, which gets that row's whole width. An empty list leaves an empty column
// and returns no cells.
std::vector<engine::Node*> UiFactory::Grid(engine::Node& parent, const std::string& name,
                                           const std::vector<std::string>& names, int perRow) {
    const float gap = Style().spacing.small;
    engine::Node& grid = parent.AddChild(name);
    Column(grid, gap);
    std::vector<engine::Node*> cells;
    engine::Node* row = nullptr;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // True at index 0 as well, so row is set before the first cell is added to it.
        if (i % static_cast<std::size_t>(perRow) == 0) {
            row = &grid.AddChild("Row" + std::to_string(i / static_cast<std::size_t>(perRow)));
            Row(*row, gap).SetChildAlignment(engine::Alignment::MiddleCenter);
        }
        engine::Node& cell = row->AddChild(names[i]);
        // Equal shares of the row, whatever each cell holds.
        Flexible(cell, 1.0f, -1.0f).SetPreferredWidth(0.0f);
        cells.push_back(&cell);
    }
    return cells;
}

engine::Image& UiFactory::Box(engine::Node& node, engine::Color color) {
    auto& image = node.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Image& UiFactory::HitArea(engine::Node& node) { return Box(node, Clear); }

engine::Image& UiFactory::Picture(engine::Node& node, const std::string& sprite) {
    auto& image = node.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    // Keeps art laid over a control from taking its taps. Images that must receive the pointer,
    // such as a button's face or a slider's handle, are therefore added directly and not through
    // Picture.
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& UiFactory::Icon(engine::Node& parent, const std::string& name, const std::string& sprite,
                               float size) {
    engine::Node& node = parent.AddChild(name);
    Sized(node, size, size);
    return Picture(node, sprite);
}

engine::Text& UiFactory::Label(engine::Node& node, const std::string& text, TextStyle style, engine::Color color,
                               engine::TextAlignment alignment) {
    auto& label = node.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(Style().FontSize(style));
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& UiFactory::Button(engine::Node& node, ButtonKind kind, const std::string& label,
                                  const std::string& icon) {
    const Theme::Button& style = Style().ButtonStyle(kind);
    node.AddComponent<engine::Image>().SetSprite(style.sprite);
    auto& button = node.AddComponent<engine::Button>();
    // Only the height is fixed here. The width follows from the row below, that is from the icon,
    // the label and the side padding, unless the parent's group or the caller decides it.
    engine::LayoutElement& element = Element(node);
    element.SetMinHeight(style.height);
    element.SetPreferredHeight(style.height);
    engine::Padding face;
    face.left = face.right = Style().spacing.small;
    // The art's raised lower edge is not part of the face, so the content is centred above it. The
    // icon is measured against the same face: a height of 60 with a depth of 10 leaves 50, and an
    // icon of 30.
    face.bottom = style.depth;
    Row(node, Style().spacing.small, face).SetChildAlignment(engine::Alignment::MiddleCenter);
    if (!icon.empty()) Icon(node, "Icon", icon, (style.height - style.depth) * IconShare);
    Label(node.AddChild("Label"), label, TextStyle::Button, style.text).SetBold(true);
    return button;
}

engine::Button& UiFactory::RoundButton(engine::Node& node, const std::string& sprite, const std::string& icon,
                                       float size) {
    node.AddComponent<engine::Image>().SetSprite(sprite);
    auto& button = node.AddComponent<engine::Button>();
    // Serves a parent with a layout group; for the pinned header buttons the rect already holds
    // the same size.
    Sized(node, size, size);
    // The inset is half of what the icon leaves free: at size 50 it is 50 * 0.4 / 2 = 10 on each
    // side, for an icon of 30.
    Picture(Fill(node, "Icon", engine::Padding::All(size * (1.0f - IconShare) / 2.0f)), icon);
    return button;
}

engine::Node& UiFactory::Card(engine::Node& parent, const std::string& name) {
    const Theme::Card& style = Style().card;
    engine::Node& card = parent.AddChild(name);
    Picture(card, style.sprite);
    engine::Padding padding = engine::Padding::All(style.padding);
    padding.bottom += Style().spacing.small;  // clear of the card's raised edge
    Column(card, Style().spacing.small, padding);
    return card;
}

UiFactory::HeaderParts UiFactory::Header(engine::Node& page, const std::string& title, bool back) {
    const Theme::Header& style = Style().header;
    engine::Node& header = page.AddChild("Header");
    Picture(header, style.sprite);
    Sized(header, -1.0f, style.height);
    engine::Padding titleRoom = engine::Padding::All(0.0f);
    // Reserved on both sides even without a back button, so the title stays in the middle and a
    // CloseButton added later finds room. With a backSize of 40 and a padding of 10 that is 60:
    // the button covers 10 to 50, and a gap of 10 remains before the title.
    titleRoom.left = titleRoom.right = style.backSize + 2.0f * style.padding;
    titleRoom.bottom = style.depth;
    engine::Text& text =
        Label(Fill(header, "Title", titleRoom), title, TextStyle::Title, style.titleColor);
    text.SetBold(true);
    engine::Button* backButton = nullptr;
    if (back) {
        // Half the depth lifts the button from the middle of the band to the middle of its face:
        // in a band 80 high with a depth of 8 the face runs from 8 to 80, its centre at 44, which
        // is 40 + 4.
        engine::Node& node = Pinned(header, "BackButton", {0.0f, 0.5f}, {style.backSize, style.backSize},
                                    {style.padding, style.depth / 2.0f});
        backButton = &RoundButton(node, style.backSprite, style.backIcon, style.backSize);
    }
    return {header, text, backButton};
}

// Expects the header's own node, not the page: the page is a column and would place the button as
// one of its lines, while the header has no group and leaves it pinned.
engine::Button& UiFactory::CloseButton(engine::Node& header) {
    const Theme::Header& style = Style().header;
    engine::Node& node = Pinned(header, "CloseButton", {1.0f, 0.5f}, {style.backSize, style.backSize},
                                {-style.padding, style.depth / 2.0f});
    return RoundButton(node, style.backSprite, Style().popup.closeIcon, style.backSize);
}

UiFactory::PageParts UiFactory::Page(engine::Node& screen, const std::string& name, const std::string& title,
                                     bool back) {
    const Theme& look = Style();
    // No background of its own: the screen's lies under every page, and a page drawn over another while they
    // cross-fade would double what each frame of the fade blends.
    engine::Node& page = Fill(screen, name);
    engine::Padding clearOfBar;
    clearOfBar.bottom = look.bar.height;
    Column(page, 0.0f, clearOfBar);
    HeaderParts header = Header(page, title, back);
    engine::Node& content = page.AddChild("Content");
    // Takes the height that the header and the bar's padding leave: of 800, a header of 80 and a
    // bar of 100 leave 620.
    Flexible(content, -1.0f, 1.0f);
    Column(content, look.spacing.medium, engine::Padding::All(look.panel.padding))
        .SetChildAlignment(engine::Alignment::UpperCenter);
    return {page, header, content};
}

engine::Node& UiFactory::EmptyState(engine::Node& content, const std::string& text) {
    const Theme::Panel& style = Style().panel;
    engine::Node& card = Card(content, "EmptyState");
    Icon(card, "Picture", style.emptySprite, style.emptySize);
    Label(card.AddChild("Message"), text, TextStyle::Body, style.textColor);
    return card;
}

engine::Node& UiFactory::ScrollingColumn(engine::Node& parent, const std::string& name, float maxHeight) {
    engine::Node& box = parent.AddChild(name);
    HitArea(box);  // catches drags between the lines
    box.AddComponent<engine::RectMask>();
    // The limit belongs to the box, not to the content, which may grow past it; the mask cuts off
    // the excess and the scroll rect moves it.
    Element(box).SetMaxHeight(maxHeight);
    auto& scroll = box.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);

    engine::Node& content = box.AddChild("Content");
    auto& rect = content.Rect();
    // Anchored along the top edge with its pivot there, the content is as wide as the box and
    // grows downwards, so its first line stays at the top as more are added.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {};
    rect.sizeDelta = {};
    Column(content, Style().spacing.small);
    // The box has no layout group to size its content, so the fitter sets the height from the
    // column. Without it the height would stay at the zero given above and there would be nothing
    // to scroll.
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&content);
    return content;
}

engine::Node& UiFactory::PopupCard(engine::Node& overlay, const std::string& sprite, engine::Padding padding,
                                   float spacing) {
    // The height of 0 is a placeholder that the fitter below replaces with what the column needs.
    // As the pivot is in the middle, the card grows up and down alike and stays centred.
    engine::Node& card = Pinned(overlay, "Card", Middle, {Style().popup.width, 0.0f});
    Picture(card, sprite);
    padding.bottom += Style().spacing.small;  // clear of the card's raised edge
    Column(card, spacing, padding).SetChildAlignment(engine::Alignment::UpperCenter);
    card.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    return card;
}

engine::Node& UiFactory::DialogCard(engine::Node& overlay, const std::string& icon, float spacing) {
    const Theme::Dialog& style = Style().dialog;
    engine::Padding padding = engine::Padding::All(style.padding);
    padding.top = 0.0f;  // the band runs along the top edge
    engine::Node& card = PopupCard(overlay, style.sprite, padding, spacing);
    engine::Node& band = card.AddChild("Band");
    // The column stretches the band to the width inside the side padding, which still applies;
    // just the top padding is dropped.
    Sized(band, -1.0f, style.bandHeight);
    Picture(Fill(band, "Icon", engine::Padding::All(Style().spacing.small)), icon);
    return card;
}

engine::Node& UiFactory::Overlay(engine::Node& layer, const std::string& name) {
    engine::Node& overlay = Fill(layer, name);
    Box(overlay, Style().popup.overlay);
    return overlay;
}

engine::Slider& UiFactory::Slider(engine::Node& node) {
    const Theme::Slider& style = Style().slider;
    node.AddComponent<engine::Image>().SetSprite(style.trackSprite);
    Sized(node, -1.0f, style.height);
    Flexible(node, 1.0f, -1.0f);
    auto& slider = node.AddComponent<engine::Slider>();
    engine::Node& fill = Fill(node, "Fill");
    Picture(fill, style.fillSprite);
    engine::Node& handle = Pinned(node, "Handle", Middle, {style.handleSize, style.handleSize});
    // The handle keeps its raycast target and can be grabbed, while the fill, made with Picture,
    // lets the pointer through to the track.
    handle.AddComponent<engine::Image>().SetSprite(style.handleSprite);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    return slider;
}

// Knob offsets and track colours come from VLSwitchController, not the Theme, so the look drawn
// here matches the two end states that the toggle's animation moves between. The offset counts
// from the middle of the track.
UiFactory::SwitchParts UiFactory::SwitchLook(engine::Node& node, bool on) {
    const Theme::Switch& style = Style().switches;
    auto& body = node.AddComponent<engine::Image>();
    body.SetSprite(style.trackSprite);
    body.SetColor(on ? VLSwitchController::onColor : VLSwitchController::offColor);
    Sized(node, style.width, style.height);
    engine::Node& knob = Pinned(node, "Knob", Middle, {style.knobSize, style.knobSize},
                                {on ? VLSwitchController::onPosition : VLSwitchController::offPosition, 0.0f});
    Picture(knob, style.knobSprite);
    return {body, knob};
}

UiFactory::SwitchParts UiFactory::Switch(engine::Node& node) {
    SwitchParts parts = SwitchLook(node, true);
    node.AddComponent<engine::Button>();
    return parts;
}

engine::Toggle& UiFactory::ToggleSwitch(engine::Node& node) {
    // Drawn as off and changed only by the listener below, so a toggle that is to show on has to
    // get there through onValueChanged.
    SwitchParts parts = SwitchLook(node, false);
    auto& toggle = node.AddComponent<engine::Toggle>();
    // The listener and the tween's steps run later, when these objects may be gone, so they hold
    // Refs and test them before each use.
    engine::Ref<engine::Image> body(parts.body);
    engine::Ref<engine::Node> knob(parts.knob);
    engine::Ref<engine::Toggle> self(toggle);
    toggle.onValueChanged.AddListener([body, knob, self](bool on) {
        if (!self || !body || !knob) return;
        // Starts from where the knob is, not from the opposite end, so a toggle flipped back in
        // mid-slide turns round without a jump. With ends at -10 and 10 and the knob caught at 4,
        // turning off slides it from 4 to -10, passing -3 halfway.
        const float fromX = knob->Rect().anchoredPosition.x;
        const float toX = on ? VLSwitchController::onPosition : VLSwitchController::offPosition;
        const engine::Color fromColor = body->GetColor();
        const engine::Color toColor = on ? VLSwitchController::onColor : VLSwitchController::offColor;
        auto show = [body, knob, fromX, toX, fromColor, toColor](float share) {
            if (knob) knob->Rect().anchoredPosition.x = std::lerp(fromX, toX, share);
            if (body) body->SetColor(Mix(fromColor, toColor, share));
        };
        // Stops a slide still under way; otherwise two tweens would write different positions and
        // colours to the same knob and track.
        engine::Tween::KillAll(*self);
        const float seconds = VLSwitchController::DefaultTransitionTime;
        // A toggle that is not live starts no tween, and a result of 0 counts as none started;
        // both cases jump straight to the end state, so the look matches the value even without an
        // animation.
        if (!self->IsLive() ||
            engine::Tween::Value(*self, 0.0f, 1.0f, seconds, engine::Ease::Linear, show, [show] { show(1.0f); }) == 0) {
            show(1.0f);
        }
    });
    return toggle;
}

}  // namespace vellora
