#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/tween/Ease.h"

namespace vellora {

// The plate's jump once its food is finished: up two metres with an overshoot, and, while still rising, back
// down to where it started with a bounce. It starts when the component is first enabled.
class PlateController : public engine::Component {
public:
    engine::Vector2 _targetLocation{};
    float _moveUpDuration = 0.5f;
    float _moveDownDuration = 1.2f;
    float _SuspensionDuration = 0.3f;
    engine::Ease _moveUpEase = engine::Ease::OutBack;
    engine::Ease _moveDownEase = engine::Ease::OutBounce;
    bool _flag = true;  // false once the jump is over

protected:
    void Start() override;

private:
    engine::Routine Jump(engine::Vector2 start);
};

}  // namespace vellora
