#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "shell/widgets/ISelectable.h"

namespace vellora {

// A button of a single-choice group: a pressable button, a marker shown while it is chosen and a highlight
// effect enabled while it is chosen. Marker and highlight are optional.
class SingleButtonManager : public engine::Component, public ISelectable {
public:
    int buttonId = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Node> selectionIndicator;
    // The highlight gradient effect: a component that is enabled for the chosen look.
    engine::Ref<engine::Component> buttonGradient;

    // Number 0 starts with the chosen look, every other number with the normal look.
    void Initialize(int id, std::function<void(int)> onButtonClick) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void SetLook(bool chosen);

    std::function<void(int)> onButtonClick_;
    engine::Subscription press_;
};

}  // namespace vellora
