/*
 * Dresses one carousel button and ties it to its controller. Init may run again on a button that
 * is reused, so it replaces the old action and click listener. From then on the controller's event
 * decides whether the button can be pressed.
 */
#include "shell/radial/RadialItemManager.h"

#include "engine/Node.h"
#include "shell/radial/RadialLayoutController.h"

namespace vellora {

void RadialItemManager::Init(int index, const std::string& caption, const std::string& sprite,
                             std::function<void()> action, bool showCaption, RadialLayoutController& controller) {
    _index = index;
    _buttonAction = std::move(action);
    if (auto* text = buttonCaption.Get()) {
        text->SetText(caption);
        text->GetNode().SetActive(showCaption);
    }
    if (auto* image = buttonImage.Get()) image->SetSprite(sprite);
    if (auto* button = radialButton.Get()) {
        // Setup puts button 0 in front without raising the event, so the first state is set here.
        button->SetInteractable(index == 0);
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] {
            if (_buttonAction) _buttonAction();
        });
    }
    GetNode().SetActive(true);
    activeChanged_ = controller.ActiveButtonChanged.Subscribe([this](int active) {
        if (auto* button = radialButton.Get()) button->SetInteractable(active == _index);
    });
}

// Swaps the references for those the clone map gives, so that Init changes the copy's own parts
// and not the template's.
void RadialItemManager::OnInstantiated(const engine::CloneMap& map) {
    buttonImage = map.Remap(buttonImage);
    buttonCaption = map.Remap(buttonCaption);
    radialButton = map.Remap(radialButton);
}

}  // namespace vellora
