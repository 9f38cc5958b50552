/*
 * Switches the two tutorial characters so that at most one shows, and fills the bubble of the one
 * that does.
 */
#include "shell/tutorial/TutorialCharactersUiController.h"

namespace vellora {

TutorialCharacterUi* TutorialCharactersUiController::CharacterOf(TutorialCharacterType type) const {
    switch (type) {
    case TutorialCharacterType::Men:
        return men.Get();
    case TutorialCharacterType::Woman:
        return woman.Get();
    case TutorialCharacterType::None:
        break;
    }
    return nullptr;
}

void TutorialCharactersUiController::ShowCharacter(TutorialCharacterType type, const std::string& text) {
    // Each comparison both shows and hides, so a change of speaker needs no ResetCharacter first;
    // None fails both and hides the pair.
    if (men) men->SetVisible(type == TutorialCharacterType::Men);
    if (woman) woman->SetVisible(type == TutorialCharacterType::Woman);
    if (TutorialCharacterUi* shown = CharacterOf(type); shown && !text.empty()) shown->SetBubbleText(text);
}

void TutorialCharactersUiController::ResetCharacter() {
    if (men) men->SetVisible(false);
    if (woman) woman->SetVisible(false);
}

}  // namespace vellora
