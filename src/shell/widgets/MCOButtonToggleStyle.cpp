/*
 * Shows the tick and picks the label colour from the same selected flag; both references go
 * through the clone map and either may be unset.
 */
#include "shell/widgets/MCOButtonToggleStyle.h"

namespace vellora {

void MCOButtonToggleStyle::OnInstantiated(const engine::CloneMap& map) {
    ButtonToggleStyle::OnInstantiated(map);
    TickGO = map.Remap(TickGO);
    ButtonText = map.Remap(ButtonText);
}

void MCOButtonToggleStyle::Show(bool selected) {
    if (TickGO) TickGO->SetActive(selected);
    if (ButtonText) ButtonText->SetColor(selected ? ActiveTextColor : DisabledTextColor);
}

}  // namespace vellora
