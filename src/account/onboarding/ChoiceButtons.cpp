/*
 * Connects a panel's buttons to its callbacks and reads or writes their labels, which are found in
 * the nodes below each button.
 */
#include "account/onboarding/ChoiceButtons.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"

namespace vellora {

namespace {

engine::Text* LabelOf(const engine::Ref<engine::Button>& button) {
    return button ? button->GetNode().GetComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

bool ChoiceButtons::Wire(const Buttons& buttons, const engine::Ref<engine::Button>& redraw,
                         const engine::Object& owner, std::function<void(int)> choose,
                         std::function<void()> redrawAction) {
    // Just the first button is required; a later one that is unset is skipped without shifting the
    // numbers, so button 2 still reports 2.
    if (buttons.size() != Count || !buttons.front()) return false;
    for (std::size_t i = 0; i < Count; ++i) {
        if (!buttons[i]) continue;
        // Captures choose and i by value, because the listener runs after Wire has returned.
        buttons[i]->onClick.AddListener(engine::Guard(owner, [choose, i] { choose(static_cast<int>(i)); }));
    }
    if (redraw) redraw->onClick.AddListener(engine::Guard(owner, redrawAction));
    return true;
}

std::string ChoiceButtons::Label(const engine::Ref<engine::Button>& button) {
    engine::Text* label = LabelOf(button);
    return label ? label->GetText() : std::string();
}

void ChoiceButtons::SetLabel(const engine::Ref<engine::Button>& button, const std::string& text) {
    if (engine::Text* label = LabelOf(button)) label->SetText(text);
}

}  // namespace vellora
