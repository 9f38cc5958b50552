#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A control that raises onClick when tapped (a press and a release over it) while it is interactable, its
// node is active and no canvas group above it forbids interaction. It is hit through a graphic on its node or
// below it (an Image for its face, a Text for its label).
class Button : public Component, public PointerHandler {
public:
    Event<> onClick;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    // Raises onClick as a tap would, without asking whether the button is interactable (callers that press
    // buttons on the player's behalf decide that themselves).
    void Press();

    bool TakesPointer() const override;
    void OnPointerClick(Vector2 position) override;

private:
    bool interactable_ = true;
};

}  // namespace engine
