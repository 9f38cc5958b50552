#pragma once
#include <optional>

#include "engine/layout/Axis.h"

namespace engine {

class Node;

// What a node asks for along an axis, in canvas units.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// Reading the layout sources of a node and writing the rects that layout decides.
class LayoutUtility {
public:
    // What the enabled sources on `node` ask for along `axis`, by their priorities (LayoutSource): the preferred
    // size is at least the minimum and, below a cap, at most the cap.
    static LayoutSizes Sizes(const Node& node, Axis axis);
    // An enabled source on `node` keeps it out of its group's layout.
    static bool IgnoresLayout(const Node& node);

    // Makes the node `size` long along `axis`, keeping its anchors.
    static void SetSize(Node& node, Axis axis, float size);
    // Puts a child of a group `position` in from its parent's left edge (horizontal) or top edge (vertical),
    // anchored to that corner, and makes it `size` long when one is given (else it keeps its size).
    static void Place(Node& child, Axis axis, float position, std::optional<float> size);
    // Both write only what changes, so a layout that comes out the same changes nothing visible.
};

}  // namespace engine
