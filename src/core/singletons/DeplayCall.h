#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace vellora {

// The older delayed call: a routine for whoever starts it, on its own component, which may stop it.
class DeplayCall : public engine::Component {
public:
    using Function = std::function<void()>;

    // Waits `delaySeconds` of game time, then calls `function` (an empty one does nothing).
    static engine::Routine DelayStart(float delaySeconds, Function function);
};

}  // namespace vellora
