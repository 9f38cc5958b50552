/*
 * Keeps an option's look in step with its button by turning each reported status into a call of
 * Show, which the derived look supplies.
 */
#include "shell/widgets/ButtonToggleStyle.h"

#include <string>

#include "engine/Log.h"
#include "shell/widgets/CustomButtonController.h"

namespace vellora {

void ButtonToggleStyle::Start() {
    // Without a button nothing is subscribed, and the look stays as the scene set it.
    if (!ButtonController) return;
    listening_ = ButtonController->StatusChanged.Subscribe([this](ButtonStatus status) { Apply(status); });
    // The button may have taken its starting state before this look listened.
    Apply(ButtonController->Status());
}

void ButtonToggleStyle::OnInstantiated(const engine::CloneMap& map) { ButtonController = map.Remap(ButtonController); }

void ButtonToggleStyle::Apply(ButtonStatus status) {
    switch (status) {
        case ButtonStatus::Selected:
            Show(true);
            return;
        case ButtonStatus::NotSelected:
            Show(false);
            return;
    }
    // Both known states return above, so only a value outside the enum arrives here.
    engine::Log::Error("Option look: status out of range: " + std::to_string(static_cast<int>(status)));
}

}  // namespace vellora
