#pragma once
#include "engine/layout/LinearLayoutGroup.h"

namespace engine {

// Children one above another, top down (LinearLayoutGroup).
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

}  // namespace engine
