#pragma once
#include "engine/layout/LinearLayoutGroup.h"

namespace engine {

// Children side by side, left to right (LinearLayoutGroup).
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
};

}  // namespace engine
