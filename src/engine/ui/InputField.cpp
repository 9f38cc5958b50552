#include "engine/ui/InputField.h"

#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    if (text) text->SetRichText(false);
    ShowText();
}

bool InputField::IsFocused() const { return Input::FocusedField() == this; }

void InputField::Type(std::string_view typed) {
    if (typed.empty() || !TakesPointer()) return;
    SetText(text_ + std::string(typed));
}

bool InputField::TakesPointer() const {
    return interactable_ && IsLive() && CanvasGroup::AllowsInteraction(GetNode());
}

void InputField::OnPointerClick(Vector2) { Input::Focus(this); }

void InputField::OnDisable() {
    if (IsFocused()) Input::Focus(nullptr);
}

void InputField::OnInstantiated(const CloneMap& map) { textComponent_ = map.Remap(textComponent_); }

void InputField::ShowText() {
    if (Text* shown = textComponent_.Get()) shown->SetText(text_);
}

}  // namespace engine
