#pragma once

namespace vellora {

class GameServices;

// While it lives, the game's "Quit" (a start that failed, a lost connection) writes the player's record and the
// settings as the end of every run does, and then raises the program's stop signal: a run that listens for it
// (the window, headless in real time) stops after the frame, and a script's run, which does not, ends there.
class GameQuit {
public:
    explicit GameQuit(GameServices& services);
    ~GameQuit();
    GameQuit(const GameQuit&) = delete;
    GameQuit& operator=(const GameQuit&) = delete;
};

}  // namespace vellora
