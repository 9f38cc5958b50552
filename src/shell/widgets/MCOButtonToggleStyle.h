#pragma once
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "shell/widgets/ButtonToggleStyle.h"

namespace vellora {

// The look of a text option: a tick mark and the label colour follow the option's state.
class MCOButtonToggleStyle : public ButtonToggleStyle {
public:
    engine::Ref<engine::Node> TickGO;
    engine::Color ActiveTextColor;
    engine::Color DisabledTextColor;
    engine::Ref<engine::Text> ButtonText;

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
    void Show(bool selected) override;
};

}  // namespace vellora
