#pragma once
#include "engine/Component.h"

namespace vellora {

// The typing sound of the welcome screen's typing animation.
class Typingmusic : public engine::Component {
public:
    static constexpr const char* TypingSound = "VELL_LoginTyping";

    // Plays the typing sound once at full volume.
    void Typing();
};

}  // namespace vellora
