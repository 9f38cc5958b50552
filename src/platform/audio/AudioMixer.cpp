/*
 * Holds named decibel levels and has the audio manager apply each accepted change. The set of
 * names is fixed at construction: SetFloat changes a level but does not add one.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/audio/AudioManager.h"

namespace platform {

AudioMixer::AudioMixer(std::map<std::string, float> exposedParameters) : levels_(std::move(exposedParameters)) {}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    auto level = levels_.find(name);
    bool accepted = level != levels_.end() && std::isfinite(decibels);
    // Refused requests are kept too, with accepted false, so this comes before the early returns.
    sets_.push_back({name, decibels, accepted, engine::Time::FrameCount(), engine::Clock::Current().UtcTicks()});
    if (level == levels_.end()) {
        engine::Log::Warning("The audio mixer has no exposed parameter " + name);
        return false;
    }
    if (!accepted) {
        engine::Log::Warning("The audio mixer refused a level for " + name + " that is not a number");
        return false;
    }
    // Stored before Remix, which reads levels back through the current mixer's GetFloat.
    level->second = decibels;
    // What sounds takes the new level at once.
    AudioManager::Current().Remix();
    return true;
}

std::optional<float> AudioMixer::GetFloat(const std::string& name) const {
    auto level = levels_.find(name);
    if (level == levels_.end()) return std::nullopt;
    return level->second;
}

std::shared_ptr<AudioMixer> AudioMixer::MakeDefault() {
    // Both start at 0 dB, a factor of 1, so volumes pass unchanged.
    return std::make_shared<AudioMixer>(std::map<std::string, float>{{"MusicVolume", 0.0f}, {"SFXVolume", 0.0f}});
}

}  // namespace platform
