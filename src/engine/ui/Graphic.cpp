#include "engine/ui/Graphic.h"

#include "engine/Node.h"

namespace engine {

void Graphic::SetColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    Node::MarkChanged();
}

// Appearing and disappearing (including destruction, which disables first) change the picture.
void Graphic::OnEnable() { Node::MarkChanged(); }

void Graphic::OnDisable() { Node::MarkChanged(); }

}  // namespace engine
