#pragma once
#include <array>

#include <SDL2/SDL_events.h>

namespace testsupport {

// The press and the release of a left click at window pixel (x, y), as SDL reports them.
inline std::array<SDL_Event, 2> LeftClick(int x, int y) {
    std::array<SDL_Event, 2> events{};
    events[0].type = SDL_MOUSEBUTTONDOWN;
    events[1].type = SDL_MOUSEBUTTONUP;
    for (SDL_Event& event : events) {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return events;
}

}  // namespace testsupport
