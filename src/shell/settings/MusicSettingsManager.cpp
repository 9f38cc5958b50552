/*
 * Keeps two volume levels in step between the device settings, the mixer and the sliders. Start
 * carries the stored levels to the mixer and sliders; after that a moved slider stores its level
 * and passes it to the mixer. The slider subscriptions last from OnEnable to OnDisable.
 */
#include "shell/settings/MusicSettingsManager.h"

#include <cmath>

#include "engine/ui/Slider.h"
#include "platform/audio/AudioMixer.h"
#include "platform/settings/Settings.h"

namespace vellora {

float MusicSettingsManager::MusicVolumeLevel() { return platform::Settings::Current().GetFloat(MusicVolumeKey, 1.0f); }
void MusicSettingsManager::MusicVolumeLevel(float level) { platform::Settings::Current().SetFloat(MusicVolumeKey, level); }
float MusicSettingsManager::SFXVolumeLevel() { return platform::Settings::Current().GetFloat(SFXVolumeKey, 1.0f); }
void MusicSettingsManager::SFXVolumeLevel(float level) { platform::Settings::Current().SetFloat(SFXVolumeKey, level); }

// A level of -76 is 4 dB from silence and counts as off; -74 is 6 dB away and counts as on.
bool MusicSettingsManager::IsSoundActive() { return !(std::fabs(SFXVolumeLevel() + 80.0f) <= 5.0f); }

platform::AudioMixer& MusicSettingsManager::Mixer() const {
    return audioMixer ? *audioMixer : platform::AudioMixer::Current();
}

void MusicSettingsManager::SetMusicVolume(float volume) {
    MusicVolumeLevel(volume);
    Mixer().SetFloat(MusicVolumeParam, MusicVolumeLevel());
}

void MusicSettingsManager::SetSFXVolume(float volume) {
    SFXVolumeLevel(volume);
    Mixer().SetFloat(SFXVolumeParam, SFXVolumeLevel());
}

void MusicSettingsManager::OnEnable() {
    if (MusicSlider) musicMoved_ = MusicSlider->onValueChanged.Subscribe([this](float value) { SetMusicVolume(value); });
    if (SFXSlider) sfxMoved_ = SFXSlider->onValueChanged.Subscribe([this](float value) { SetSFXVolume(value); });
}

void MusicSettingsManager::Start() {
    platform::SettingsStore& settings = platform::Settings::Current();
    // With nothing stored, 0 is used here, the top of the sliders' range.
    const float music = settings.GetFloat(MusicVolumeKey, 0.0f);
    const float sfx = settings.GetFloat(SFXVolumeKey, 0.0f);
    platform::AudioMixer& mixer = Mixer();
    mixer.SetFloat(MusicVolumeParam, music);
    mixer.SetFloat(SFXVolumeParam, sfx);
    // Set without notifying, or the slider's own handler would store the level that was just read.
    if (MusicSlider) MusicSlider->SetValueWithoutNotify(music);
    if (SFXSlider) SFXSlider->SetValueWithoutNotify(sfx);
}

void MusicSettingsManager::OnDisable() {
    // The handlers hold `this`, so they are dropped while the component is disabled; OnEnable
    // subscribes afresh.
    musicMoved_.Reset();
    sfxMoved_.Reset();
}

}  // namespace vellora
