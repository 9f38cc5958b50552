#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace vellora {

// A group of buttons of which one is chosen at a time. The buttons are numbered by their place in
// `buttonItems`; a press reports the number to OnSelectionChanged and gives that button the chosen look and
// every other one the normal look.
class SingleButtonSelector : public engine::Component {
public:
    // The one handler of a choice; users assign it (replacing any earlier one) when they set up their screen.
    std::function<void(int)> OnSelectionChanged;
    // Clear every look after numbering the buttons.
    bool deSelectAllOnStart = true;
    // Number the buttons once, when the group starts, instead of every time it is enabled.
    bool preservePreviouslySelectedOption = true;
    // The buttons: components that implement ISelectable. An entry that is empty or gone is skipped.
    std::vector<engine::Ref<engine::Component>> buttonItems;

    void Init();
    void InitButtons();
    void OnButtonClicked(int id);
    void DeselectAll();

protected:
    void OnEnable() override;
    void Start() override;
    void OnInstantiated(const engine::CloneMap& map) override;
};

}  // namespace vellora
