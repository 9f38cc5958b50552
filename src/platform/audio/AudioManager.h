#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ServiceSlot.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioRoute.h"

namespace platform {

// One thing the audio layer was asked to play or stop.
struct AudioRecord {
    enum class Action { Play, Stop };

    Action action = Action::Play;
    std::string sound;   // the sound group, the clip, or the playlist's song
    std::string source;  // "" for the manager's own sounds; the node path of a source or event-sound component;
                         // the playlist controller's name; "point" for a clip played at a point
    float volume = 1.0f;
    std::string bus;     // the sound group's bus, "" when it has none
    bool muted = false;  // the bus was muted: the sound plays silently
    bool found = true;   // false: there is no such sound group, nothing played
    bool heard = false;  // it started on the audio device at a gain above 0
    std::int64_t frame = 0;
    std::int64_t utcTicks = 0;  // engine clock at the call
};

// The audio manager: named sound groups on buses, which can be muted, and playlist controllers. Every play and
// stop is kept, in order, for tests and the driver, together with what audio sources played. With an output
// (the window's audio device) what is asked also sounds: each sound's gain follows its volume, its route's mixer
// level and its bus at once, playlists go on to their next song when one ends. Without one nothing is heard.
// The scene builders set up the groups and controllers. Main thread only.
class AudioManager : public engine::ServiceSlot<AudioManager> {
public:
    using Voice = AudioOutput::Voice;
    enum class PlaylistState { Playing, Paused };
    struct Playlist {
        std::vector<std::string> songs;
        std::size_t song = 0;  // index of the song playing or paused
        PlaylistState state = PlaylistState::Playing;
    };

    AudioManager() = default;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;
    ~AudioManager();

    // --- Set-up. A group on bus "" is on no bus; one with no mixer parameter takes no mixer level; a looping
    // group sounds until it is stopped. Adding a name again replaces it.
    void AddSoundGroup(const std::string& name, const std::string& bus = "", const std::string& mixerParameter = "",
                       bool loop = false);
    // The controller starts playing its first song, as a playlist controller does when its scene starts. Songs go
    // through the music route.
    void AddPlaylistController(const std::string& name, std::vector<std::string> songs);
    // Sounds from now on go to `output` (null: nothing more is heard, and what sounds stops); the playlists that
    // play start their song on it.
    void SetOutput(std::shared_ptr<AudioOutput> output);

    // --- What the game calls.
    // Plays a sound group (once, or until stopped when it loops). An unknown name plays nothing and is logged.
    void PlaySound(const std::string& name, float volume = 1.0f, const std::string& source = "");
    // Stops what the group plays for `source`.
    void StopSound(const std::string& name, const std::string& source = "");
    void PauseAllPlaylists();
    // Plays the controller's playlist again from its first song; false (logged) for an unknown controller.
    bool RestartPlaylist(const std::string& controller);
    // False (logged) for a bus no sound group is on.
    bool MuteBus(const std::string& bus);
    bool UnmuteBus(const std::string& bus);

    // --- What audio sources call. PlayClip records the play and sounds it; the voice is 0 when nothing sounds.
    Voice PlayClip(const std::string& clip, const std::string& source, const AudioRoute& route, float volume,
                   bool loop);
    void RecordStop(const std::string& clip, const std::string& source, const AudioRoute& route, float volume);
    void SetVoiceVolume(Voice voice, float volume);
    void StopVoice(Voice voice);
    // The voice is still sounding.
    bool IsSounding(Voice voice) const { return voices_.count(voice) > 0; }

    // Every sound takes the mixer's levels again (the mixer calls it when a level changes).
    void Remix();

    // --- What tests and the driver read.
    const std::vector<AudioRecord>& Records() const { return records_; }
    bool IsBusMuted(const std::string& bus) const;
    std::optional<Playlist> PlaylistOf(const std::string& controller) const;
    // Every sound group and playlist song set up, each once: the names that need a clip.
    std::vector<std::string> SoundNames() const;

private:
    struct Group {
        AudioRoute route;
        bool loop = false;
    };
    struct Sounding {
        std::string sound;
        std::string source;
        AudioRoute route;
        float volume = 1.0f;
        std::string playlist;  // the controller whose song it is, "" for another sound
    };

    bool SetMuted(const std::string& bus, bool muted);
    // Records a play of `sound` (bus and mute state from `route`) and sounds it on the output.
    Voice Play(const std::string& sound, const std::string& source, const AudioRoute& route, float volume, bool loop,
               bool found, const std::string& playlist = "");
    void PlaySong(const std::string& controller, Playlist& playlist);
    void StopPlaylistVoice(const std::string& controller);
    float GainOf(const Sounding& sounding) const;
    void Finished(Voice voice);
    void Record(AudioRecord record);

    std::map<std::string, Group> groups_;
    std::map<std::string, bool> busMuted_;
    std::map<std::string, Playlist> playlists_;
    std::map<std::string, Voice> playlistVoices_;
    std::map<Voice, Sounding> voices_;
    Voice nextVoice_ = 1;
    std::shared_ptr<AudioOutput> output_;
    std::vector<AudioRecord> records_;
};

}  // namespace platform
