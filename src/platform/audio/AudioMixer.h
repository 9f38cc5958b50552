#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ServiceSlot.h"

namespace platform {

// One SetFloat the mixer received.
struct MixerParameterSet {
    std::string name;
    float decibels = 0.0f;
    bool accepted = false;  // false: no such exposed parameter, or not a finite level
    std::int64_t frame = 0;
    std::int64_t utcTicks = 0;  // engine clock at the call
};

// The audio mixer: levels of its exposed parameters, in decibels (-80 dB is silence). A change reaches what the
// audio manager sounds at once; what was set is kept for tests and the driver. Main thread only.
class AudioMixer : public engine::ServiceSlot<AudioMixer> {
public:
    // The exposed parameters with their starting levels.
    explicit AudioMixer(std::map<std::string, float> exposedParameters);

    // False, with the level unchanged, for a name that is not exposed or a level that is not a finite number.
    bool SetFloat(const std::string& name, float decibels);
    // The level of an exposed parameter; nothing for another name.
    std::optional<float> GetFloat(const std::string& name) const;

    // Every SetFloat so far, in call order.
    const std::vector<MixerParameterSet>& Sets() const { return sets_; }

    // The mixer until another is installed: one exposing "MusicVolume" and "SFXVolume" at 0 dB.
    static std::shared_ptr<AudioMixer> MakeDefault();

private:
    std::map<std::string, float> levels_;
    std::vector<MixerParameterSet> sets_;
};

}  // namespace platform
