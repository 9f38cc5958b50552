#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "shell/widgets/ButtonStatus.h"

namespace vellora {

// An option button of the feedback forms: a labelled button that toggles between selected and not selected
// and announces every state it is given. Its label is also its identity in a one-choice group. The scene binds
// the option's button to ButtonClick.
class CustomButtonController : public engine::Component {
public:
    // The state taken when the button starts.
    bool SelectedOnStart = false;
    engine::Ref<engine::Text> ButtonLabel;
    // Shown or hidden with the option.
    engine::Ref<engine::Node> ButtonGO;
    // Raised on every state write, also when the state stays the same.
    engine::Event<ButtonStatus> StatusChanged;
    // Raised after StatusChanged, with the label text.
    engine::Event<const std::string&, ButtonStatus> StatusChangedWithName;

    ButtonStatus Status() const { return status_; }
    void Status(ButtonStatus status);

    // Switches to the other state.
    void ButtonClick();
    // The option shows `text`, not selected.
    void SetButton(const std::string& text);
    // Not selected and hidden.
    void DisableButton();
    // Not selected and shown.
    void ResetButton();
    bool CheckStatus() const { return status_ == ButtonStatus::Selected; }
    // The label text; empty without a label.
    std::string GetButtonName() const;

protected:
    void Start() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void ShowOption(bool shown);

    ButtonStatus status_ = ButtonStatus::NotSelected;
};

}  // namespace vellora
