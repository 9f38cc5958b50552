/*
 * Plays a clip and one-shots as voices of the current audio manager and remembers them in
 * sounding_, to stop or re-level them later. Play replaces what sounds, while PlayOneShot adds to
 * it. LateUpdate drops ended voices and sends a changed volume to the rest.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"

namespace platform {

bool AudioSource::CanPlay(const char* operation) const {
    if (IsLive()) return true;
    engine::Log::Warning(std::string(operation) + " was called on the audio source of " + GetNode().Path() +
                         ", which is not active");
    return false;
}

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    Silence();
    // The voice below starts at this volume, so LateUpdate has nothing to send until volume
    // changes again.
    applied_ = volume;
    const auto voice = AudioManager::Current().PlayClip(clip->name, GetNode().Path(), route, volume, loop);
    if (voice != 0) sounding_.push_back({voice, 1.0f});
}

void AudioSource::Stop() {
    // Recorded before silencing, even when nothing sounds or the component is not live.
    AudioManager::Current().RecordStop(clip ? clip->name : "", GetNode().Path(), route, volume);
    Silence();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        engine::Log::Warning("PlayOneShot was called without a clip on " + GetNode().Path());
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    const auto voice =
        AudioManager::Current().PlayClip(oneShot->name, GetNode().Path(), route, volume * volumeScale, false);
    // Keeps the bare scale, not the product, so that a later volume can be applied: 0.5 × 0.4
    // starts at 0.2, and volume 1.0 then gives 0.4.
    if (voice != 0) sounding_.push_back({voice, volumeScale});
}

bool AudioSource::IsPlaying() const {
    const AudioManager& audio = AudioManager::Current();
    return std::any_of(sounding_.begin(), sounding_.end(),
                       [&audio](const Sounding& s) { return audio.IsSounding(s.voice); });
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!clip) return;
    AudioManager::Current().PlayClip(clip->name, "point", AudioRoute::Effects(), volume, false);
}

void AudioSource::LateUpdate() {
    AudioManager& audio = AudioManager::Current();
    // Comes before the early return so that ended voices are dropped in frames without a volume
    // change too.
    std::erase_if(sounding_, [&audio](const Sounding& s) { return !audio.IsSounding(s.voice); });
    if (volume == applied_) return;
    applied_ = volume;
    for (const Sounding& s : sounding_) audio.SetVoiceVolume(s.voice, volume * s.scale);
}

void AudioSource::OnDisable() { Silence(); }

void AudioSource::Silence() {
    AudioManager& audio = AudioManager::Current();
    for (const Sounding& s : sounding_) audio.StopVoice(s.voice);
    sounding_.clear();
}

}  // namespace platform
