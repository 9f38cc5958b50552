#include "engine/ui/Text.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Node.h"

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
    Rect block = Place(GetNode().WorldRect(), {layout_.size.x * scale.x, layout_.size.y * scale.y});
    Vector2 local{(point.x - block.x) / scale.x, (point.y - block.y) / scale.y};
    for (const auto& piece : layout_.linkBoxes) {
        if (piece.box.Contains(local)) return piece.link;
    }
    return -1;
}

Rect Text::Place(Rect world, Vector2 size) const {
    Rect block{world.x, world.y + world.height - size.y, size.x, size.y};
    switch (alignment_) {
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter:
        block.x += (world.width - size.x) * 0.5f;
        break;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
        block.x += world.width - size.x;
        break;
    default:
        break;
    }
    switch (alignment_) {
    case TextAlignment::MiddleLeft:
    case TextAlignment::MiddleCenter:
    case TextAlignment::MiddleRight:
        block.y = world.y + (world.height - size.y) * 0.5f;
        break;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight:
        block.y = world.y;
        break;
    default:
        break;
    }
    return block;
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

void Text::Changed() {
    ++revision_;
    Node::MarkChanged();
}

}  // namespace engine
