#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Slider;
}
namespace platform {
class AudioMixer;
}

namespace vellora {

// The music and effects volume sliders, in decibels of the audio mixer (-80 dB is silence). The levels are kept
// on the device and applied to the mixer when the settings object starts and whenever a slider moves.
class MusicSettingsManager : public engine::Component {
public:
    static constexpr const char* MusicVolumeKey = "MusicVolumeLevel";
    static constexpr const char* SFXVolumeKey = "SFXVolumeLevel";

    // The mixer's exposed parameters.
    std::string MusicVolumeParam = "MusicVolume";
    std::string SFXVolumeParam = "SFXVolume";
    // Null: the device's mixer.
    std::shared_ptr<platform::AudioMixer> audioMixer;
    // Their range is the scene's: -80 to 0 dB.
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Slider> SFXSlider;

    // The stored levels; 1 when none is stored.
    static float MusicVolumeLevel();
    static void MusicVolumeLevel(float level);
    static float SFXVolumeLevel();
    static void SFXVolumeLevel(float level);
    // False while the effects level is within 5 dB of silence.
    static bool IsSoundActive();

    // Store the level, then set the mixer to the level stored.
    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    platform::AudioMixer& Mixer() const;

    engine::Subscription musicMoved_;
    engine::Subscription sfxMoved_;
};

}  // namespace vellora
