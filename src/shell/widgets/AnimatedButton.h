#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}

namespace vellora {

// A button that plays its press animation through the animator trigger "IsClicked".
class AnimatedButton : public engine::Component {
public:
    static constexpr const char* ClickedTrigger = "IsClicked";

    engine::Ref<engine::Animator> animator;

    // Bound to the button's click.
    void OnButtonClick();

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
};

}  // namespace vellora
