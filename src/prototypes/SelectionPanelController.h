#pragma once
#include "engine/Component.h"
#include "prototypes/SelectionPanelAnimationController.h"

namespace vellora {

// Brings the choice panel's current card forward whenever the panel opens.
class SelectionPanelController : public engine::Component {
public:
    engine::Ref<SelectionPanelAnimationController> selectionPanelAnimationController;
    int _currentPanel = 1;

    void SetPanel(int id);

protected:
    void OnEnable() override { SetPanel(_currentPanel); }
    void Start() override { SetPanel(_currentPanel); }
};

}  // namespace vellora
