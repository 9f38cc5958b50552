#pragma once
#include <string>

#include "engine/Component.h"

namespace platform {

// The audio manager's component that gives an object its own sound (a scene's music): it plays its sound group
// while it is live and not told to stay silent, and stops it as soon as either changes. The sound starts in
// the component's first update in that state, so whatever silences it when the scene starts does so before
// anything is heard. Main thread only.
class EventSounds : public engine::Component {
public:
    explicit EventSounds(std::string sound = "");
    // A copy starts silent of its own accord: it has played nothing yet.
    EventSounds(const EventSounds& other);

    const std::string& Sound() const { return sound_; }
    // "Stay silent" (true) or "play" (false).
    void SetSilent(bool silent);
    bool Silent() const { return silent_; }
    // Its sound is playing now.
    bool Sounding() const { return sounding_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void StopSounding();

    std::string sound_;
    bool silent_ = false;
    bool sounding_ = false;
};

}  // namespace platform
