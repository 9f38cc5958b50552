#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vellora {

class DisplayDialogManager;

// The one-button dialog object made from the dialog template: its text and its button.
class DialogManagerPanel : public engine::Component {
public:
    engine::Ref<engine::Text> DialogText;
    engine::Ref<engine::Button> DialogButton;
    engine::Ref<DisplayDialogManager> _displayDialogManager;

    void Init(DisplayDialogManager& manager);
    void SetText(const std::string& text);
    engine::Button* GetButton() const { return DialogButton.Get(); }
    // The scene may bind the button to it; it does nothing.
    void DialogButtonClick() {}

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
};

}  // namespace vellora
