#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "shell/ButtonStatus.h"

namespace vellora {

class CustomButtonController;

// The look of a text option: a tick mark and the label colour follow the option's state.
class MCOButtonToggleStyle : public engine::Component {
public:
    engine::Ref<CustomButtonController> ButtonController;
    engine::Ref<engine::Node> TickGO;
    engine::Color ActiveTextColor;
    engine::Color DisabledTextColor;
    engine::Ref<engine::Text> ButtonText;

    // Shows the look of `status`; a value that is not a ButtonStatus is logged and leaves the look as it is.
    void Apply(ButtonStatus status);

protected:
    void Start() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    engine::Subscription listening_;
};

}  // namespace vellora
