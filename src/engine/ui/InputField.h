#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Text;

// A field the player types text into: a tap focuses it (Input), and what is typed while it has the focus is
// added at the end of its text. It is hit through a graphic on its node or below it. Its text component shows
// the text as it stands (never read as rich text, so typed tags stay characters).
class InputField : public Component, public PointerHandler {
public:
    // Raised with the new text whenever it changes.
    Event<std::string> onValueChanged;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    void SetTextComponent(Text* text);
    bool IsFocused() const;

    // A password field shows one dot per character of its text.
    bool IsPassword() const { return password_; }
    void SetPassword(bool password);
    // The most characters (UTF-8 code points) the field takes; 0 for no limit. Typed or set text beyond it is cut.
    std::size_t CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(std::size_t limit);

    // Text typed while focused; ignored while the field takes no pointer.
    void Type(std::string_view typed);

    bool TakesPointer() const override;
    void OnPointerClick(Vector2 position) override;

protected:
    void OnDisable() override;
    void OnInstantiated(const CloneMap& map) override;

private:
    void ShowText();

    std::string Limited(std::string text) const;

    std::string text_;
    bool interactable_ = true;
    bool password_ = false;
    std::size_t characterLimit_ = 0;
    Ref<Text> textComponent_;
};

}  // namespace engine
