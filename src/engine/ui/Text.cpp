/*
 * Holds a text with its style, parses it into runs and links, and answers for its preferred size
 * and the link under a point. Setters return early when nothing changes; otherwise they end in
 * Changed, which raises the revision. That number ties the rest together: the measurements and the
 * renderer's layout each carry the revision they were made for and are ignored once it differs.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Node.h"
#include "engine/layout/LayoutRebuilder.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    Parse();
    Changed();
}

void Text::SetRichText(bool rich) {
    if (richText_ == rich) return;
    richText_ = rich;
    Parse();
    Changed();
}

void Text::Parse() {
    parsed_ = richText_ ? RichTextParser::Parse(text_) : RichTextParser::Plain(text_);
    // Keeps one slot a link, which LinkIndex relies on for its bounds; colours set on the old
    // links are dropped.
    linkColors_.assign(parsed_.links.size(), std::nullopt);
}

std::size_t Text::LinkIndex(int link) const {
    if (link < 0 || static_cast<std::size_t>(link) >= linkColors_.size()) {
        throw std::out_of_range("No link " + std::to_string(link) + " in the text of " + GetNode().Path());
    }
    return static_cast<std::size_t>(link);
}

void Text::SetLinkColor(int link, Color color) {
    auto& shown = linkColors_[LinkIndex(link)];
    if (shown == color) return;
    shown = color;
    // This raises the revision too, so FindLinkAt gives -1 until the renderer supplies a new
    // layout.
    Changed();
}

void Text::RestoreLinkColor(int link) {
    auto& shown = linkColors_[LinkIndex(link)];
    if (!shown) return;
    shown.reset();
    Changed();
}

std::optional<Color> Text::LinkColor(int link) const { return linkColors_[LinkIndex(link)]; }

int Text::FindLinkAt(Vector2 point) const {
    if (layout_.revision != revision_ || layout_.linkBoxes.empty()) return -1;
    Vector2 scale = GetNode().WorldScale();
    if (!(scale.x > 0.0f) || !(scale.y > 0.0f)) return -1;
    // The boxes are in unscaled units, so the block is placed at its scaled size and the point is
    // brought back: with the block at x 100 and scale 2, a point at 130 becomes 15.
    Rect block = Place(GetNode().WorldRect(), {layout_.size.x * scale.x, layout_.size.y * scale.y});
    Vector2 local{(point.x - block.x) / scale.x, (point.y - block.y) / scale.y};
    for (const auto& piece : layout_.linkBoxes) {
        if (piece.box.Contains(local)) return piece.link;
    }
    return -1;
}

Rect Text::Place(Rect world, Vector2 size) const {
    Vector2 at = AlignmentPoint(alignment_);
    return {world.x + (world.width - size.x) * at.x, world.y + (world.height - size.y) * at.y, size.x, size.y};
}

void Text::SetFontSize(int size) {
    size = std::max(size, 1);
    if (fontSize_ == size) return;
    fontSize_ = size;
    Changed();
}

void Text::SetBold(bool bold) {
    if (bold_ == bold) return;
    bold_ = bold;
    Changed();
}

void Text::SetAlignment(TextAlignment alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    Changed();
}

Text::Measured& Text::Current() const {
    const std::uint64_t fonts = TextMeasurer::Shared().Generation(), atlas = SpriteAtlas::Revision();
    if (measured_.revision != revision_ || measured_.fonts != fonts || measured_.atlas != atlas) {
        // The fields left out take their defaults, so width and wrapWidth return to -1 and both
        // sizes are measured again on demand.
        measured_ = {revision_, fonts, atlas};
    }
    return measured_;
}

float Text::PreferredWidth() const {
    Measured& measured = Current();
    if (measured.width < 0.0f) {
        measured.width = static_cast<float>(
            TextMeasurer::Shared().Break(parsed_.runs, {fontSize_, bold_}, TextMeasurer::NoWrap).width);
    }
    return measured.width;
}

float Text::PreferredHeight(float width) const {
    // Wrapped as the renderer wraps it: at the width rounded to whole pixels.
    const int wrapWidth = std::max(1, static_cast<int>(std::lround(width)));
    Measured& measured = Current();
    // Only the last width is kept, so asking at two widths in turn measures each time.
    if (measured.wrapWidth != wrapWidth) {
        measured.wrapWidth = wrapWidth;
        measured.height =
            static_cast<float>(TextMeasurer::Shared().Break(parsed_.runs, {fontSize_, bold_}, wrapWidth).height);
    }
    return measured.height;
}

float Text::PreferredSize(Axis axis) const {
    // The height depends on the node's width at the time of the call, so the width must be settled
    // first.
    return axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight(GetNode().LocalRect().width);
}

void Text::OnEnable() {
    Graphic::OnEnable();
    LayoutRebuilder::MarkLayoutForRebuild(GetNode());
}

void Text::OnDisable() {
    Graphic::OnDisable();
    LayoutRebuilder::MarkLayoutForRebuild(GetNode());
}

void Text::Changed() {
    ++revision_;
    Node::MarkChanged();
    if (Attached()) LayoutRebuilder::MarkLayoutForRebuild(GetNode());
}

}  // namespace engine
