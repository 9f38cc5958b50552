#pragma once
#include <memory>
#include <string_view>

#include "core/singletons/SerializedSingleton.h"
#include "engine/Object.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace vellora {

// Plays one sound at a time (the tutorial's voice lines): a new sound stops the one before.
class SoundManager : public SerializedSingleton<SoundManager> {
public:
    static constexpr std::string_view TypeName = "SoundManager";

    // The source it plays on; when the scene gives none, the one on its own object (added when missing).
    engine::Ref<platform::AudioSource> audioSource;

    // Stops the source; then, with a clip, plays it once, and without one leaves the source empty.
    void PlaySound(const std::shared_ptr<const platform::AudioClip>& clip);

protected:
    void Awake() override;

private:
    platform::AudioSource& Source();
};

}  // namespace vellora
