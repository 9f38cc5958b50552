#include "platform/audio/AudioSource.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/audio/AudioManager.h"

namespace platform {

bool AudioSource::CanPlay(const char* operation) const {
    if (IsLive()) return true;
    engine::Log::Warning(std::string(operation) + " was called on the audio source of " + GetNode().Path() +
                         ", which is not active");
    return false;
}

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    AudioManager::Current().RecordSource(AudioRecord::Action::Play, clip->name, GetNode().Path(), volume);
}

void AudioSource::Stop() {
    AudioManager::Current().RecordSource(AudioRecord::Action::Stop, clip ? clip->name : "", GetNode().Path(), volume);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        engine::Log::Warning("PlayOneShot was called without a clip on " + GetNode().Path());
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    AudioManager::Current().RecordSource(AudioRecord::Action::Play, oneShot->name, GetNode().Path(),
                                         volume * volumeScale);
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!clip) return;
    AudioManager::Current().RecordSource(AudioRecord::Action::Play, clip->name, "point", volume);
}

}  // namespace platform
