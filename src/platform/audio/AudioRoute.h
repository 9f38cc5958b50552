#pragma once
#include <string>

namespace platform {

// Where a sound goes through on its way out: the mixer parameter whose level it takes ("" for none) and the
// bus that can mute it ("" for none).
struct AudioRoute {
    std::string mixerParameter;
    std::string bus;

    // The game's two routes: effects, voices and clips played at a point; and music.
    static AudioRoute Effects() { return {"SFXVolume", "SFX"}; }
    static AudioRoute Music() { return {"MusicVolume", ""}; }
};

}  // namespace platform
