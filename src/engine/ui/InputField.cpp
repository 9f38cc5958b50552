/*
 * Keeps the text a player types and mirrors it into a text component. Typing, setting and a new
 * limit all go through SetText, which cuts the text, compares it, stores it, refreshes what is
 * shown and only then raises the event.
 */
#include "engine/ui/InputField.h"

#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::SetText(std::string text) {
    text = Limited(std::move(text));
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

void InputField::SetPassword(bool password) {
    password_ = password;
    ShowText();
}

void InputField::SetCharacterLimit(std::size_t limit) {
    characterLimit_ = limit;
    // Runs the present text through the new limit; listeners hear of it only if something is cut.
    SetText(text_);
}

std::string InputField::Limited(std::string text) const {
    if (characterLimit_ == 0) return text;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Compared before counting, so the cut falls where the first surplus character starts:
        // limit 2 on "aéb" cuts at byte 3 and keeps both bytes of "é".
        if (characters++ == characterLimit_) {
            text.resize(i);
            break;
        }
    }
    return text;
}

void InputField::ShowText() {
    Text* shown = textComponent_.Get();
    if (!shown) return;
    if (!password_) {
        shown->SetText(text_);
        return;
    }
    std::string dots;
    for (char c : text_) {
        // Skips UTF-8 continuation bytes, so "é" gives one dot, not two.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) dots += "\u2022";
    }
    shown->SetText(dots);
}

}  // namespace engine
