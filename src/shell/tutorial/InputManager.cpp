/*
 * Polls the pointer once a frame, remembers where it was released and passes that on to the static
 * event's listeners.
 */
#include "shell/tutorial/InputManager.h"

#include "engine/input/Input.h"

namespace vellora {

void InputManager::Update() {
    if (!engine::Input::PointerReleasedThisFrame()) return;
    inputPosition = engine::Input::PointerPosition();
    if (OnInputEvent.ListenerCount() > 0) OnInputEvent.Invoke(InputType::Click, inputPosition.x, inputPosition.y);
}

}  // namespace vellora
