/*
 * Plays sounds through the audio manager and audio sources into an output that only remembers
 * them, then checks gain, looping, pausing and what follows a finished clip. A sound's gain comes
 * from its own volume, the mixer level of its route and the mute state of its bus. Changes flow
 * from mixer and manager to the output, while the end of a clip flows back through Finished, which
 * lets a playlist go on. The mixer and manager are installed as the current ones for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/audio/AudioGain.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EventSounds.h"

namespace platform {
namespace {

// A sound card that keeps what it sounds, and ends a clip when the test says so.
class FakeOutput : public AudioOutput {
public:
    struct Sound {
        std::string clip;
        float gain = 0.0f;
        bool loop = false;
        bool paused = false;
    };

    // A refused clip leaves no entry, so looking it up later finds nothing, just as for a sound
    // never started.
    bool Start(Voice voice, const std::string& clip, float gain, bool loop) override {
        if (silent.count(clip)) return false;
        playing[voice] = {clip, gain, loop};
        return true;
    }
    void SetGain(Voice voice, float gain) override {
        // The check matters: indexing the map with an unknown voice would create an empty sound.
        if (playing.count(voice)) playing[voice].gain = gain;
    }
    void SetPaused(Voice voice, bool paused) override {
        if (playing.count(voice)) playing[voice].paused = paused;
    }
    void Stop(Voice voice) override { playing.erase(voice); }

    // Returns the first match in voice order, or null. The pointer is valid only until that sound
    // stops or ends.
    const Sound* Find(const std::string& clip) const {
        for (const auto& [voice, sound] : playing) {
            if (sound.clip == clip) return &sound;
        }
        return nullptr;
    }
    // Empty means not playing, which differs from a gain of 0: a silenced sound still plays.
    std::optional<float> GainOf(const std::string& clip) const {
        const Sound* sound = Find(clip);
        return sound ? std::optional<float>(sound->gain) : std::nullopt;
    }
    // Copies the voice before erasing, since the loop variable refers to the erased entry. The
    // entry goes before Finished is called, because the listener may start the next song and
    // change the map; returning at once avoids the invalid iterator.
    void End(const std::string& clip) {
        for (const auto& [voice, sound] : playing) {
            if (sound.clip == clip) {
                const Voice ended = voice;
                playing.erase(ended);
                Finished(ended);
                return;
            }
        }
        FAIL() << clip << " is not playing";
    }

    std::map<Voice, Sound> playing;
    std::set<std::string> silent;  // clips whose file is missing
};

class AudioPlaybackTest : public testsupport::EngineTest {
protected:
    AudioPlaybackTest() {
        // As the game sets them up: effects on the "SFX" bus at the effects level, music at the music level.
        manager->AddSoundGroup("PopupSFX", "SFX", "SFXVolume");
        // The empty bus name keeps this group out of reach of muting "SFX"; the last argument
        // makes it loop.
        manager->AddSoundGroup("SceneLoaderMusic", "", "MusicVolume", true);
        manager->SetOutput(output);
    }

    AudioMixer& Mixer() { return AudioMixer::Current(); }

    std::shared_ptr<AudioMixer> mixer = scope.Use<AudioMixer>(AudioMixer::MakeDefault());
    std::shared_ptr<AudioManager> manager = scope.Use<AudioManager>(std::make_shared<AudioManager>());
    std::shared_ptr<FakeOutput> output = std::make_shared<FakeOutput>();
};

// The gain is volume times 10^(dB / 20): 0.5 at -20 dB is 0.5 * 0.1 = 0.05. At -80 dB the formula
// would give 0.0001, but the result is cut to 0; the tolerance of 0.00001 is fine enough to tell
// them apart. No level leaves the volume as it is, +10 dB is held at 1, and a negative or NaN
// volume gives 0.
TEST(AudioGainTest, VolumeTimesTheLevelSilentAtMinus80OrMuted) {
    const struct {
        float volume;
        std::optional<float> decibels;
        bool muted;
        float gain;
    } cases[] = {
        {1.0f, 0.0f, false, 1.0f},         {0.5f, 0.0f, false, 0.5f},
        {1.0f, -6.0f, false, 0.50119f},    {0.5f, -20.0f, false, 0.05f},
        {1.0f, -79.9f, false, 0.000101f},  {1.0f, -80.0f, false, 0.0f},
        {1.0f, -120.0f, false, 0.0f},      {1.0f, 0.0f, true, 0.0f},
        {0.7f, std::nullopt, false, 0.7f}, {1.0f, 10.0f, false, 1.0f},  // never above full scale
        {-0.5f, 0.0f, false, 0.0f},        {NAN, 0.0f, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " at " << c.decibels.value_or(0.0f) << " dB muted " << c.muted);
        EXPECT_NEAR(AudioGain::Of(c.volume, c.decibels, c.muted), c.gain, 1e-5f);
    }
}

// Effects, the tutorial's voice and clips played at a point take the effects level and the "SFX" bus; the
// playlist and the music groups take the music level.
TEST_F(AudioPlaybackTest, EachKindOfSoundTakesItsRoute) {
    manager->AddPlaylistController("PlaylistController", {"Vellora Theme"});
    auto& voiceNode = TestScene().CreateRoot("SoundManager");
    auto& voice = voiceNode.AddComponent<AudioSource>();
    voice.clip = std::make_shared<AudioClip>(AudioClip{"VELL_Tutorial_Welcome"});
    voice.Play();
    AudioSource::PlayClipAtPoint(std::make_shared<AudioClip>(AudioClip{"VELL_LoadingComplete"}), 0.5f);
    manager->PlaySound("PopupSFX");
    manager->PlaySound("SceneLoaderMusic");

    const struct {
        const char* clip;
        float music6;    // music at -6 dB, effects at 0 dB
        float effects80; // effects at -80 dB
        float muted;     // effects at 0 dB, the "SFX" bus muted
    } cases[] = {
        {"PopupSFX", 1.0f, 0.0f, 0.0f},
        {"VELL_Tutorial_Welcome", 1.0f, 0.0f, 0.0f},
        {"VELL_LoadingComplete", 0.5f, 0.0f, 0.0f},
        {"SceneLoaderMusic", 0.50119f, 0.50119f, 0.50119f},
        {"Vellora Theme", 0.50119f, 0.50119f, 0.50119f},
    };
    Mixer().SetFloat("MusicVolume", -6.0f);
    // A clip that is not playing reads as -1, which matches no expected gain.
    for (const auto& c : cases) EXPECT_NEAR(output->GainOf(c.clip).value_or(-1), c.music6, 1e-5f) << c.clip;
    // The music level stays at -6 dB from here on, so the music rows keep 0.50119 in the remaining
    // columns.
    Mixer().SetFloat("SFXVolume", -80.0f);
    for (const auto& c : cases) EXPECT_NEAR(output->GainOf(c.clip).value_or(-1), c.effects80, 1e-5f) << c.clip;
    // Effects return to 0 dB first, so that the mute alone explains their silence.
    Mixer().SetFloat("SFXVolume", 0.0f);
    ASSERT_TRUE(manager->MuteBus("SFX"));
    for (const auto& c : cases) EXPECT_NEAR(output->GainOf(c.clip).value_or(-1), c.muted, 1e-5f) << c.clip;
    ASSERT_TRUE(manager->UnmuteBus("SFX"));
    EXPECT_NEAR(*output->GainOf("PopupSFX"), 1.0f, 1e-5f);

    EXPECT_TRUE(output->Find("SceneLoaderMusic")->loop);
    EXPECT_FALSE(output->Find("PopupSFX")->loop);
    EXPECT_FALSE(output->Find("Vellora Theme")->loop);  // a playlist goes on to its next song instead
}

TEST_F(AudioPlaybackTest, FadesPausesAndStopsReachWhatPlays) {
    auto& node = TestScene().CreateRoot("Loader");
    auto& source = node.AddComponent<AudioSource>();
    source.route = AudioRoute::Music();
    source.clip = std::make_shared<AudioClip>(AudioClip{"LoadingMusic"});
    source.loop = true;
    source.volume = 0.0f;
    source.Play();
    source.PlayOneShot(std::make_shared<AudioClip>(AudioClip{"Chime"}), 0.5f);
    EXPECT_EQ(output->GainOf("LoadingMusic"), 0.0f);
    source.volume = 0.4f;  // a fade step
    // Volume is a plain field, so the change reaches the output when a frame runs.
    Frames(1);
    EXPECT_NEAR(*output->GainOf("LoadingMusic"), 0.4f, 1e-6f);
    // A one-shot scales with its source: 0.5 * 0.4 = 0.2.
    EXPECT_NEAR(*output->GainOf("Chime"), 0.2f, 1e-6f);
    EXPECT_TRUE(source.IsPlaying());
    // Stopping the source ends its one-shots as well as its main clip.
    source.Stop();
    EXPECT_FALSE(output->Find("LoadingMusic"));
    EXPECT_FALSE(output->Find("Chime"));
    source.Play();
    node.SetActive(false);  // a disabled source falls silent
    EXPECT_FALSE(output->Find("LoadingMusic"));

    manager->AddPlaylistController("PlaylistController", {"Vellora Theme"});
    manager->PauseAllPlaylists();
    EXPECT_TRUE(output->Find("Vellora Theme")->paused);
    manager->RestartPlaylist("PlaylistController");
    // One sound means that the restart replaced the paused voice instead of starting a second copy
    // beside it.
    ASSERT_EQ(output->playing.size(), 1u);
    EXPECT_FALSE(output->Find("Vellora Theme")->paused);

    auto& music = TestScene().CreateRoot("SceneLoaderMusic").AddComponent<EventSounds>("SceneLoaderMusic");
    // The component starts its group once a frame has run, not when it is added.
    Frames(1);
    EXPECT_TRUE(output->Find("SceneLoaderMusic"));
    music.SetSilent(true);
    EXPECT_FALSE(output->Find("SceneLoaderMusic"));
}

TEST_F(AudioPlaybackTest, PlaylistsGoOnToTheNextSongAndRoundAgain) {
    manager->AddPlaylistController("PlaylistController", {"Vellora Theme", "Second"});
    // Ending a clip calls back into the manager, which starts the next song within the same call.
    output->End("Vellora Theme");
    EXPECT_TRUE(output->Find("Second"));
    EXPECT_EQ(manager->PlaylistOf("PlaylistController")->song, 1u);
    output->End("Second");
    EXPECT_TRUE(output->Find("Vellora Theme"));
    // Two songs, so the index goes from 0 to 1 and back to 0.
    EXPECT_EQ(manager->PlaylistOf("PlaylistController")->song, 0u);

    // An effect that ends is forgotten; nothing follows it.
    manager->PlaySound("PopupSFX");
    output->End("PopupSFX");
    EXPECT_EQ(output->playing.size(), 1u);
}

TEST_F(AudioPlaybackTest, WhatIsHeardIsRecordedAndAMissingClipIsSilent) {
    // The group exists but its clip will not start, which separates found from heard in the
    // records.
    output->silent.insert("SceneLoaderMusic");
    Mixer().SetFloat("SFXVolume", -80.0f);
    manager->PlaySound("SceneLoaderMusic");  // no file
    manager->PlaySound("PopupSFX");           // at -80 dB
    manager->PlaySound("NoSuchGroup");
    manager->AddPlaylistController("PlaylistController", {"Vellora Theme"});
    const auto& records = manager->Records();
    // Each attempt leaves a record, even for an unknown group, in the order of the calls: missing
    // file, silent effect, unknown group, song.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_FALSE(records[0].heard);
    EXPECT_TRUE(records[0].found);
    EXPECT_FALSE(records[1].heard);
    EXPECT_FALSE(records[2].heard);
    EXPECT_FALSE(records[2].found);
    EXPECT_TRUE(records[3].heard);
    EXPECT_EQ(output->playing.size(), 2u);  // the effect at -80 dB and the song

    // Without an output nothing sounds; a playing playlist starts its song on the next one.
    manager->SetOutput(nullptr);
    // Removing the output stops its sounds, but the manager still counts the playlist as playing.
    EXPECT_TRUE(output->playing.empty());
    auto next = std::make_shared<FakeOutput>();
    manager->SetOutput(next);
    EXPECT_TRUE(next->Find("Vellora Theme"));
    // Starting the song on the new output adds a record of its own.
    EXPECT_TRUE(manager->Records().back().heard);
}

}  // namespace
}  // namespace platform
