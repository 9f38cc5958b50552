#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "shell/tutorial/TutorialCharacterUi.h"
#include "shell/tutorial/TutorialTask.h"

namespace vellora {

// The two speaking characters of the tutorial overlay; one at a time is shown.
class TutorialCharactersUiController : public engine::Component {
public:
    engine::Ref<TutorialCharacterUi> men;
    engine::Ref<TutorialCharacterUi> woman;

    // Shows the character of `type` alone (none for None). A shown character with a text takes it into its
    // bubble; without one its bubble keeps what it said before.
    void ShowCharacter(TutorialCharacterType type, const std::string& text);
    // Hides both.
    void ResetCharacter();

private:
    // The character of `type`; null for None.
    TutorialCharacterUi* CharacterOf(TutorialCharacterType type) const;
};

}  // namespace vellora
