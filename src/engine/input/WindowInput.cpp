/*
 * Translates SDL events into calls that queue input, mapping mouse pixels to canvas points through
 * the given letterbox; other event types and mouse buttons are ignored.
 */
#include "engine/input/WindowInput.h"

#include "engine/input/Input.h"

namespace engine {

void WindowInput::Deliver(const SDL_Event& event, const Letterbox& view) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            const Vector2 at = view.ToCanvas(event.button.x, event.button.y);
            event.type == SDL_MOUSEBUTTONDOWN ? Input::PointerDown(at) : Input::PointerUp(at);
        }
        break;
    case SDL_MOUSEMOTION:
        Input::PointerMove(view.ToCanvas(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEWHEEL: {
        // SDL reports a flipped wheel with opposite signs, so multiplying by -1 restores the usual
        // direction.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::Scroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
        break;
    }
    case SDL_KEYDOWN:
        // Repeats of a held key are dropped, so one press counts once.
        if (!event.key.repeat) Input::KeyDown();
        break;
    case SDL_TEXTINPUT:
        Input::TypeText(event.text.text);
        break;
    default:
        break;
    }
}

}  // namespace engine
