#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/AudioRoute.h"

namespace platform {

// A component that plays clips through AudioManager::Current(), which records each play and stop under the
// node's path and sounds them when it has an output. A change of `volume` (a fade writes it every frame) reaches
// what the source sounds by the end of the frame; disabling the source stops it. Main thread only.
class AudioSource : public engine::Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  // 0 to 1
    AudioRoute route = AudioRoute::Effects();

    // Plays `clip` from its start, in place of what it played. Without a clip, or while the component is not
    // live, nothing plays (the latter is logged).
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // Plays `oneShot` once at `volume` × `volumeScale`, over whatever the source plays.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    // The clip or a one-shot is sounding on the audio device.
    bool IsPlaying() const;

    // Plays a clip once on the effects route, on a source of its own. Positions do not change a 2D mix, so none
    // is taken.
    static void PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Sounding {
        AudioManager::Voice voice = 0;
        float scale = 1.0f;
    };

    bool CanPlay(const char* operation) const;
    void Silence();

    std::vector<Sounding> sounding_;  // the clip first, when it plays, then the one-shots
    float applied_ = 1.0f;            // the volume the sounding voices took
};

}  // namespace platform
