/*
 * Raises onClick for a pointer click; whether the button accepts the pointer is a separate
 * question, answered by TakesPointer.
 */
#include "engine/ui/Button.h"

#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Button::Press() { onClick.Invoke(); }

bool Button::TakesPointer() const {
    return interactable_ && IsLive() && CanvasGroup::AllowsInteraction(GetNode());
}

void Button::OnPointerClick(Vector2) { Press(); }

}  // namespace engine
