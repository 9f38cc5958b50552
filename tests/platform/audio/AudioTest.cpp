/*
 * Checks the sound layer by what it records. The tests run the engine frame by frame, make sounds
 * through the manager, a node component or a plain source, and then compare the trail left behind.
 * Plays and stops from all three ways end in the record list of the fixture's one manager, so a
 * test can compare a whole sequence in order, and a surplus or misplaced entry fails it. Mixer
 * levels have a list of their own, stamped with frame and time. Refused calls are checked through
 * the captured log as well as the return value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EventSounds.h"

namespace platform {
namespace {

using Action = AudioRecord::Action;

class AudioTest : public testsupport::EngineTest {
protected:
    // The records as "action sound@source volume bus muted/found" lines, for whole-sequence comparisons.
    std::vector<std::string> Played() const {
        // A sound without a bus leaves that field empty, so its line ends in a space ("play Chime@
        // 100 "), and a missing one has two spaces before "missing". The expected strings in the
        // tests must keep those spaces.
        std::vector<std::string> lines;
        for (const auto& r : manager->Records()) {
            // Volumes become whole percent by rounding, not truncating, so a float product just
            // below 20 still prints as 20.
            std::string line = (r.action == Action::Play ? "play " : "stop ") + r.sound + "@" + r.source + " " +
                               std::to_string(static_cast<int>(std::lround(r.volume * 100))) + " " + r.bus;
            if (r.muted) line += " muted";
            if (!r.found) line += " missing";
            lines.push_back(line);
        }
        return lines;
    }

    // Built with the fixture, which gtest creates anew for each test, so the manager is installed
    // before a test body runs and its records start empty.
    std::shared_ptr<AudioManager> manager = scope.Use<AudioManager>(std::make_shared<AudioManager>());
};

using Lines = std::vector<std::string>;

TEST_F(AudioTest, MixerKeepsEverySetAndRefusesUnexposedOrNonNumericLevels) {
    testsupport::LogCapture log;
    auto& mixer = AudioMixer::Current();
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), 0.0f);
    EXPECT_EQ(mixer.GetFloat("SFXVolume"), 0.0f);

    // Moves the frame count and the clock off their starting values, so the stamps checked below
    // can't pass by being left at a default.
    Frames(2);
    clock->AdvanceSeconds(5);
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -5.0f));
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -80.0f));
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -12.5f));
    // Two kinds of refusal: a name the mixer doesn't expose, and an exposed name with a level that
    // is not a finite number. Neither may disturb the last accepted level, which is why SFXVolume
    // must still read -80 afterwards.
    EXPECT_FALSE(mixer.SetFloat("MasterVolume", 0.0f));
    EXPECT_FALSE(mixer.SetFloat("SFXVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(mixer.SetFloat("SFXVolume", std::numeric_limits<float>::infinity()));

    EXPECT_EQ(mixer.GetFloat("MusicVolume"), -12.5f);
    EXPECT_EQ(mixer.GetFloat("SFXVolume"), -80.0f);
    // An unexposed name reads as no value, not as 0, because 0 dB is a real level.
    EXPECT_EQ(mixer.GetFloat("MasterVolume"), std::nullopt);

    struct Expected {
        const char* name;
        bool accepted;
    };
    // Refused sets are kept in the list too, in call order: six calls give six entries, the last
    // three not accepted.
    const Expected expected[] = {{"MusicVolume", true}, {"SFXVolume", true}, {"MusicVolume", true},
                                 {"MasterVolume", false}, {"SFXVolume", false}, {"SFXVolume", false}};
    // Must stop the test on a mismatch, since the loop indexes both lists by the same position.
    ASSERT_EQ(mixer.Sets().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(mixer.Sets()[i].name, expected[i].name) << i;
        EXPECT_EQ(mixer.Sets()[i].accepted, expected[i].accepted) << i;
        EXPECT_EQ(mixer.Sets()[i].frame, 2) << i;
        EXPECT_EQ(mixer.Sets()[i].utcTicks, clock->UtcTicks()) << i;
    }
    EXPECT_EQ(mixer.Sets()[2].decibels, -12.5f);
    // Three lines for the three refused sets; the accepted ones add none.
    EXPECT_EQ(log.Lines().size(), 3u);

    // A mixer installed by the scene layer replaces the default one.
    auto own = scope.Use<AudioMixer>(
        std::make_shared<AudioMixer>(std::map<std::string, float>{{"MusicVolume", -3.0f}}));
    EXPECT_EQ(&AudioMixer::Current(), own.get());
    EXPECT_EQ(AudioMixer::Current().GetFloat("MusicVolume"), -3.0f);
}

// Muting marks a play instead of dropping it: ClickSFX is still recorded at its own 50 percent,
// with the mute as a separate flag. The first PopupSFX came before the mute and the last after the
// unmute, so neither carries it.
TEST_F(AudioTest, SoundsPlayOnTheirBusAndPlaysOnAMutedBusAreRecordedMuted) {
    testsupport::LogCapture log;
    manager->AddSoundGroup("PopupSFX", "SFX");
    manager->AddSoundGroup("ClickSFX", "SFX");
    manager->AddSoundGroup("Chime");

    manager->PlaySound("PopupSFX");
    EXPECT_TRUE(manager->MuteBus("SFX"));
    EXPECT_TRUE(manager->IsBusMuted("SFX"));
    manager->PlaySound("ClickSFX", 0.5f);
    // Chime was added without a bus, so muting SFX can't reach it.
    manager->PlaySound("Chime");
    EXPECT_TRUE(manager->UnmuteBus("SFX"));
    manager->PlaySound("PopupSFX", 1.0f, "TopPanel/Coins");
    // An unknown sound is recorded as well, flagged as not found, and its name goes to the log.
    // Muting a bus that no group uses only fails and logs.
    manager->PlaySound("VELL_NoSuchSound");
    EXPECT_FALSE(manager->MuteBus("Voices"));

    EXPECT_EQ(Played(), (Lines{"play PopupSFX@ 100 SFX", "play ClickSFX@ 50 SFX muted", "play Chime@ 100 ",
                              "play PopupSFX@TopPanel/Coins 100 SFX", "play VELL_NoSuchSound@ 100  missing"}));
    EXPECT_TRUE(log.Contains("VELL_NoSuchSound"));
    EXPECT_TRUE(log.Contains("Voices"));
}

TEST_F(AudioTest, PlaylistsPauseTogetherAndRestartFromTheirFirstSong) {
    testsupport::LogCapture log;
    manager->AddPlaylistController("PlaylistController", {"MainTheme", "Groove"});
    manager->AddPlaylistController("AmbienceController", {"Birds"});
    // A controller plays from the moment it is added, which also records its first song.
    EXPECT_EQ(manager->PlaylistOf("PlaylistController")->state, AudioManager::PlaylistState::Playing);

    manager->PauseAllPlaylists();
    EXPECT_EQ(manager->PlaylistOf("PlaylistController")->state, AudioManager::PlaylistState::Paused);
    EXPECT_EQ(manager->PlaylistOf("AmbienceController")->state, AudioManager::PlaylistState::Paused);

    // Restarting names one controller, so the ambience must stay paused while the other goes back
    // to song 0.
    EXPECT_TRUE(manager->RestartPlaylist("PlaylistController"));
    auto restarted = manager->PlaylistOf("PlaylistController");
    EXPECT_EQ(restarted->state, AudioManager::PlaylistState::Playing);
    EXPECT_EQ(restarted->song, 0u);
    EXPECT_EQ(manager->PlaylistOf("AmbienceController")->state, AudioManager::PlaylistState::Paused);

    EXPECT_FALSE(manager->RestartPlaylist("Nothing"));
    EXPECT_EQ(manager->PlaylistOf("Nothing"), std::nullopt);
    // Pausing leaves no record and a restart adds no stop, so the list holds just two starts and
    // one restart.
    EXPECT_EQ(Played(), (Lines{"play MainTheme@PlaylistController 100 ", "play Birds@AmbienceController 100 ",
                              "play MainTheme@PlaylistController 100 "}));
    EXPECT_TRUE(log.Contains("Nothing"));
}

TEST_F(AudioTest, EventSoundsPlayExactlyWhileLiveAndNotSilent) {
    manager->AddSoundGroup("WelcomeMusic", "Music");
    auto& node = TestScene().CreateRoot("SceneLoaderMusic");
    auto& sounds = node.AddComponent<EventSounds>("WelcomeMusic");

    // Silenced as the scene starts: nothing is heard, not even for a frame.
    sounds.SetSilent(true);
    // The component was silenced before its first frame. Had it started when added, a play and a
    // stop would already be in the records.
    Frames(2);
    EXPECT_TRUE(manager->Records().empty());

    sounds.SetSilent(false);
    Frames(1);
    EXPECT_TRUE(sounds.Sounding());
    sounds.SetEnabled(false);  // stops at once
    EXPECT_FALSE(sounds.Sounding());
    Frames(1);
    sounds.SetEnabled(true);
    Frames(1);
    // Off and on again between two frames still counts: the sound stops and the next frame starts
    // it anew, giving the fourth and fifth records.
    node.SetActive(false);
    node.SetActive(true);
    Frames(1);
    sounds.SetSilent(true);
    // A second silence on a sound already stopped must not add a second stop.
    sounds.SetSilent(true);
    Frames(1);

    // Plays and stops strictly alternate, and a stop of this kind is recorded at volume 0.
    EXPECT_EQ(Played(), (Lines{"play WelcomeMusic@SceneLoaderMusic 100 Music",
                              "stop WelcomeMusic@SceneLoaderMusic 0 Music",
                              "play WelcomeMusic@SceneLoaderMusic 100 Music",
                              "stop WelcomeMusic@SceneLoaderMusic 0 Music",
                              "play WelcomeMusic@SceneLoaderMusic 100 Music",
                              "stop WelcomeMusic@SceneLoaderMusic 0 Music"}));
}

TEST_F(AudioTest, SourcesRecordTheirClipVolumeAndNode) {
    testsupport::LogCapture log;
    auto music = std::make_shared<AudioClip>(AudioClip{"LoadingMusic"});
    auto voice = std::make_shared<AudioClip>(AudioClip{"Voice_01"});
    auto finish = std::make_shared<AudioClip>(AudioClip{"FinishSound"});
    auto& loader = TestScene().CreateRoot("Loader");
    auto& source = loader.AddComponent<AudioSource>();

    source.Play();  // no clip yet: nothing
    source.clip = music;
    source.loop = true;
    source.volume = 0.0f;
    // A play at volume 0 is recorded like any other, as a fade-in starts this way.
    source.Play();
    source.volume = 0.4f;  // a fade moves the volume
    // A one-shot's volume is scaled by the source's own: 0.4 times 0.5 gives the recorded 20. It
    // doesn't replace the source's clip, so the later stop still names LoadingMusic.
    source.PlayOneShot(voice, 0.5f);
    source.PlayOneShot(nullptr);
    // Recorded at the volume the source has now, 40, not at the 0 it started with.
    source.Stop();
    // Belongs to no source, so it is recorded under "point" and its 0.5 is taken as it is.
    AudioSource::PlayClipAtPoint(finish, 0.5f);
    loader.SetActive(false);
    source.Play();

    EXPECT_EQ(Played(), (Lines{"play LoadingMusic@Loader 0 SFX", "play Voice_01@Loader 20 SFX",
                              "stop LoadingMusic@Loader 40 SFX", "play FinishSound@point 50 SFX"}));
    EXPECT_EQ(log.Lines().size(), 2u);  // the missing one-shot clip and the play on an inactive source
}

}  // namespace
}  // namespace platform
