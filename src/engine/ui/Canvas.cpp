/*
 * Stores a canvas's sorting order, calling Node::MarkChanged only when it differs.
 */
#include "engine/ui/Canvas.h"

#include "engine/Node.h"

namespace engine {

void Canvas::SetSortingOrder(int order) {
    if (sortingOrder_ == order) return;
    sortingOrder_ = order;
    Node::MarkChanged();
}

}  // namespace engine
