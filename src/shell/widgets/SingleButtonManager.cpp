#include "shell/widgets/SingleButtonManager.h"

#include <utility>

namespace vellora {

void SingleButtonManager::OnInstantiated(const engine::CloneMap& map) {
    button = map.Remap(button);
    selectionIndicator = map.Remap(selectionIndicator);
    buttonGradient = map.Remap(buttonGradient);
}

void SingleButtonManager::Initialize(int id, std::function<void(int)> onButtonClick) {
    SetLook(id == 0);
    buttonId = id;
    onButtonClick_ = std::move(onButtonClick);
    // A group numbered at every enable calls this again; the button keeps one listener, so a press is
    // reported once.
    press_.Reset();
    if (button) {
        press_ = button->onClick.Subscribe([this] {
            if (onButtonClick_) onButtonClick_(buttonId);
        });
    }
}

void SingleButtonManager::OnSelect() { SetLook(true); }

void SingleButtonManager::OnDeselect() { SetLook(false); }

void SingleButtonManager::SetLook(bool chosen) {
    if (selectionIndicator) selectionIndicator->SetActive(chosen);
    if (buttonGradient) buttonGradient->SetEnabled(chosen);
}

}  // namespace vellora
