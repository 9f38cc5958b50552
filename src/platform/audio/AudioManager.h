#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ServiceSlot.h"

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
    std::int64_t frame = 0;
    std::int64_t utcTicks = 0;  // engine clock at the call
};

// The audio manager: named sound groups on buses, which can be muted, and playlist controllers. Nothing is
// heard; every play and stop is kept, in order, for tests and the driver, together with what audio sources
// played. The scene builders set up the groups and controllers. Main thread only.
class AudioManager : public engine::ServiceSlot<AudioManager> {
public:
    enum class PlaylistState { Playing, Paused };
    struct Playlist {
        std::vector<std::string> songs;
        std::size_t song = 0;  // index of the song playing or paused
        PlaylistState state = PlaylistState::Playing;
    };

    // --- Set-up. A group on bus "" is on no bus. Adding a name again replaces it.
    void AddSoundGroup(const std::string& name, const std::string& bus = "");
    // The controller starts playing its first song, as a playlist controller does when its scene starts.
    void AddPlaylistController(const std::string& name, std::vector<std::string> songs);

    // --- What the game calls.
    // Plays a sound group once (fire and forget). An unknown name plays nothing and is logged.
    void PlaySound(const std::string& name, float volume = 1.0f, const std::string& source = "");
    void StopSound(const std::string& name, const std::string& source = "");
    void PauseAllPlaylists();
    // Plays the controller's playlist again from its first song; false (logged) for an unknown controller.
    bool RestartPlaylist(const std::string& controller);
    // False (logged) for a bus no sound group is on.
    bool MuteBus(const std::string& bus);
    bool UnmuteBus(const std::string& bus);

    // Audio sources report what they play and stop here.
    void RecordSource(AudioRecord::Action action, const std::string& clip, const std::string& source, float volume);

    // --- What tests and the driver read.
    const std::vector<AudioRecord>& Records() const { return records_; }
    bool IsBusMuted(const std::string& bus) const;
    std::optional<Playlist> PlaylistOf(const std::string& controller) const;

private:
    bool SetMuted(const std::string& bus, bool muted);
    void Record(AudioRecord record);

    std::map<std::string, std::string> groupBuses_;
    std::map<std::string, bool> busMuted_;
    std::map<std::string, Playlist> playlists_;
    std::vector<AudioRecord> records_;
};

}  // namespace platform
