#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace vellora {

// Hides its object `delay` seconds of game time after it first starts.
class AutoDisableAfterDelay : public engine::Component {
public:
    float delay = 0.5f;

protected:
    void Start() override;

private:
    engine::Routine DisableLater();
};

}  // namespace vellora
