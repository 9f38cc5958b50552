#pragma once
#include "engine/Component.h"
#include "engine/ui/Color.h"

namespace engine {

// A component that draws something in its node's rect: a colour and whether a pointer over it hits it.
class Graphic : public Component {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(Color color);

    // Whether a pointer over the rect hits this graphic (and so stops at it, or at a handler above it).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

protected:
    explicit Graphic(Color color) : color_(color) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_;
    bool raycastTarget_ = true;
};

}  // namespace engine
