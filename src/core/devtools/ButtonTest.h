#pragma once
#include "engine/Component.h"

namespace vellora {

// A button's smoke test: a press shows in the log.
class ButtonTest : public engine::Component {
public:
    void DebugButton();
};

}  // namespace vellora
