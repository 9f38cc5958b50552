#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "shell/widgets/ButtonStatus.h"

namespace vellora {

class CustomButtonController;

// Base of an option's look: follows the option's state from its start, whichever of the two starts first.
class ButtonToggleStyle : public engine::Component {
public:
    engine::Ref<CustomButtonController> ButtonController;

    // Shows the look of `status`; a value that is not a ButtonStatus is logged and leaves the look as it is.
    void Apply(ButtonStatus status);

protected:
    void Start() override;
    void OnInstantiated(const engine::CloneMap& map) override;
    virtual void Show(bool selected) = 0;

private:
    engine::Subscription listening_;
};

}  // namespace vellora
