#pragma once
#include "engine/Component.h"

namespace vellora {

// Keeps a scene object's own music (the event sounds on the same object) in step with the music switch when the
// object starts: "MusicToggle" 1 enables them, 0 disables them, any other value leaves them as they are.
class GameMusicLoopHandler : public engine::Component {
public:
    static constexpr const char* MusicToggleKey = "MusicToggle";

    // Whether the player switched the music off ("MusicToggle" 0): whoever turns a scene's music on later asks.
    static bool MusicSwitchedOff();

protected:
    void Start() override;
};

}  // namespace vellora
