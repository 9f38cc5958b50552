/*
 * Plays clips through a single audio source, which Source finds or adds on first need, so
 * PlaySound works even before Awake.
 */
#include "shell/sound/SoundManager.h"

#include "engine/Node.h"

namespace vellora {

void SoundManager::Awake() { Source(); }

platform::AudioSource& SoundManager::Source() {
    if (!audioSource) {
        auto* own = GetNode().GetComponent<platform::AudioSource>();
        audioSource = own ? own : &GetNode().AddComponent<platform::AudioSource>();
    }
    return *audioSource;
}

void SoundManager::PlaySound(const std::shared_ptr<const platform::AudioClip>& clip) {
    platform::AudioSource& source = Source();
    source.Stop();
    // Assigned before the null check, so that a null clip also clears the previous one.
    source.clip = clip;
    if (!clip) return;
    source.loop = false;
    source.Play();
}

}  // namespace vellora
