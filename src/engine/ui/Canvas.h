#pragma once
#include "engine/Component.h"

namespace engine {

// The root of a drawn layer. Root canvases (those with no enabled canvas above them) are drawn, and hit by the
// pointer, in ascending sorting order; at equal order, in tree order. Graphics outside any canvas count as order
// 0, and a nested canvas draws with its root canvas. Disabling a canvas hides its whole subtree.
class Canvas : public Component {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

private:
    int sortingOrder_ = 0;
};

}  // namespace engine
