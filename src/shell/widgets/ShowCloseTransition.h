#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace vellora {

// Plays a closing transition once when its object first starts, where the scene asks for it.
class ShowCloseTransition : public engine::Component {
public:
    bool closeTransitionAtStart = false;
    engine::Event<> closeTransition;

protected:
    void Start() override;
};

}  // namespace vellora
