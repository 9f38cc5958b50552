#pragma once
#include <SDL2/SDL_events.h>

#include "engine/input/Letterbox.h"

namespace engine {

// The window's side of input: its mouse (the player's finger), wheel, keys and typed text handed to Input, the
// pointer's window pixels mapped to canvas units through the letterbox the canvas is shown in.
class WindowInput {
public:
    // Queues what `event` says for Input; other events (the window's own, quitting) are left alone.
    static void Deliver(const SDL_Event& event, const Letterbox& view);
};

}  // namespace engine
