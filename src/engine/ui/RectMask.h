#pragma once
#include "engine/Component.h"

namespace engine {

// Clips what is drawn on and below its node to the node's rect, and lets the pointer hit only what shows; nested
// masks clip to their overlap. What a mask hides entirely is not drawn, and a text it hides is not rasterised.
class RectMask : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
