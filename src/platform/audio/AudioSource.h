#pragma once
#include <memory>

#include "engine/Component.h"
#include "platform/audio/AudioClip.h"

namespace platform {

// A component that plays clips. What it plays, and at which volume, goes to AudioManager::Current()'s records
// under the node's path. Clips have no length here, so nothing ends by itself. Main thread only.
class AudioSource : public engine::Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  // 0 to 1; fades write it every frame

    // Plays `clip` from its start. Without a clip, or while the component is not live, nothing plays (the
    // latter is logged).
    void Play();
    void Stop();
    // Plays `oneShot` once at `volume` × `volumeScale`, over whatever the source plays.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);

    // Plays a clip once on a source of its own. Positions do not change a 2D mix, so none is taken.
    static void PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f);

private:
    bool CanPlay(const char* operation) const;
};

}  // namespace platform
