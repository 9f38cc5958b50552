#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    Changed();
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
