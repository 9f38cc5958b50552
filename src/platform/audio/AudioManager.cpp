/*
 * Plays and stops sounds on an optional output and records the requests. PlaySound, PlayClip and
 * PlaySong lead to Play, which records the request and, given an output, starts a numbered voice
 * kept in voices_. SetVoiceVolume and Remix recompute gains for those voices, and Finished moves a
 * playlist on when its song ends. voices_ has entries only while output_ is set, because Play adds
 * them only then and SetOutput clears them; StopVoice, SetVoiceVolume and Remix rely on this and
 * use output_ unchecked.
 */
#include "platform/audio/AudioManager.h"

#include <set>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/audio/AudioGain.h"
#include "platform/audio/AudioMixer.h"

namespace platform {

namespace {
AudioRecord Entry(AudioRecord::Action action, const std::string& sound, const std::string& source, float volume) {
    AudioRecord record;
    record.action = action;
    record.sound = sound;
    record.source = source;
    record.volume = volume;
    return record;
}
}  // namespace

// The output is shared and may outlive the manager, so the handler that captures this has to be
// taken off it.
AudioManager::~AudioManager() { SetOutput(nullptr); }

void AudioManager::AddSoundGroup(const std::string& name, const std::string& bus, const std::string& mixerParameter,
                                 bool loop) {
    groups_[name] = Group{{mixerParameter, bus}, loop};
    // try_emplace leaves a known bus as it is: adding a group to a muted bus does not unmute it.
    if (!bus.empty()) busMuted_.try_emplace(bus, false);
}

void AudioManager::AddPlaylistController(const std::string& name, std::vector<std::string> songs) {
    // The old song must end first. If the new list is empty, PlaySong notes no new voice, and the
    // old one finishing would make Finished divide by a song count of zero.
    StopPlaylistVoice(name);
    Playlist& playlist = playlists_[name] = Playlist{std::move(songs), 0, PlaylistState::Playing};
    PlaySong(name, playlist);
}

void AudioManager::SetOutput(std::shared_ptr<AudioOutput> output) {
    if (output_) {
        for (const auto& [voice, sounding] : voices_) output_->Stop(voice);
        output_->SetFinishedHandler(nullptr);
    }
    voices_.clear();
    playlistVoices_.clear();
    output_ = std::move(output);
    if (!output_) return;
    output_->SetFinishedHandler([this](Voice voice) { Finished(voice); });
    // Playing lists start their current song anew, which adds another play record; paused ones
    // wait for RestartPlaylist.
    for (auto& [name, playlist] : playlists_) {
        if (playlist.state == PlaylistState::Playing) PlaySong(name, playlist);
    }
}

void AudioManager::PlaySound(const std::string& name, float volume, const std::string& source) {
    auto group = groups_.find(name);
    if (group == groups_.end()) {
        engine::Log::Warning("There is no sound group named " + name);
        // Found is false, so Play records the request but starts nothing.
        Play(name, source, {}, volume, false, false);
        return;
    }
    Play(name, source, group->second.route, volume, group->second.loop, true);
}

void AudioManager::StopSound(const std::string& name, const std::string& source) {
    auto group = groups_.find(name);
    // The stop is recorded even when the group is unknown or nothing is sounding.
    auto record = Entry(AudioRecord::Action::Stop, name, source, 0.0f);
    record.found = group != groups_.end();
    if (record.found) record.bus = group->second.route.bus;
    Record(std::move(record));
    // Collected first because StopVoice erases from voices_, which would break the loop over it.
    // Playlist songs are passed over.
    std::vector<Voice> stopping;
    for (const auto& [voice, sounding] : voices_) {
        if (sounding.playlist.empty() && sounding.sound == name && sounding.source == source) stopping.push_back(voice);
    }
    for (Voice voice : stopping) StopVoice(voice);
}

void AudioManager::PauseAllPlaylists() {
    // The state changes even without an output, so a later SetOutput does not start these lists.
    for (auto& [name, playlist] : playlists_) playlist.state = PlaylistState::Paused;
    if (!output_) return;
    for (const auto& [name, voice] : playlistVoices_) output_->SetPaused(voice, true);
}

bool AudioManager::RestartPlaylist(const std::string& controller) {
    auto playlist = playlists_.find(controller);
    if (playlist == playlists_.end()) {
        engine::Log::Warning("There is no playlist controller named " + controller);
        return false;
    }
    StopPlaylistVoice(controller);
    playlist->second.song = 0;
    playlist->second.state = PlaylistState::Playing;
    PlaySong(controller, playlist->second);
    return true;
}

bool AudioManager::MuteBus(const std::string& bus) { return SetMuted(bus, true); }

bool AudioManager::UnmuteBus(const std::string& bus) { return SetMuted(bus, false); }

bool AudioManager::SetMuted(const std::string& bus, bool muted) {
    auto state = busMuted_.find(bus);
    if (state == busMuted_.end()) {
        engine::Log::Warning("There is no sound bus named " + bus);
        return false;
    }
    state->second = muted;
    // Muting stops no voice: they run on at gain 0 and are heard again after unmuting if they have
    // not ended.
    Remix();
    return true;
}

AudioManager::Voice AudioManager::PlayClip(const std::string& clip, const std::string& source,
                                           const AudioRoute& route, float volume, bool loop) {
    return Play(clip, source, route, volume, loop, true);
}

void AudioManager::RecordStop(const std::string& clip, const std::string& source, const AudioRoute& route,
                              float volume) {
    auto record = Entry(AudioRecord::Action::Stop, clip, source, volume);
    record.bus = route.bus;
    Record(std::move(record));
}

void AudioManager::SetVoiceVolume(Voice voice, float volume) {
    auto sounding = voices_.find(voice);
    // A voice that has ended, or 0, is ignored.
    if (sounding == voices_.end() || sounding->second.volume == volume) return;
    sounding->second.volume = volume;
    output_->SetGain(voice, GainOf(sounding->second));
}

void AudioManager::StopVoice(Voice voice) {
    // Erased before the output is told, so a finished report for this voice finds nothing and
    // cannot start the next song.
    if (voices_.erase(voice) == 0) return;
    output_->Stop(voice);
}

void AudioManager::Remix() {
    for (const auto& [voice, sounding] : voices_) output_->SetGain(voice, GainOf(sounding));
}

AudioManager::Voice AudioManager::Play(const std::string& sound, const std::string& source, const AudioRoute& route,
                                       float volume, bool loop, bool found, const std::string& playlist) {
    auto record = Entry(AudioRecord::Action::Play, sound, source, volume);
    record.bus = route.bus;
    record.muted = IsBusMuted(route.bus);
    record.found = found;
    Voice voice = 0;
    if (output_ && found) {
        Sounding sounding{sound, source, route, volume, playlist};
        const float gain = GainOf(sounding);
        if (output_->Start(nextVoice_, sound, gain, loop)) {
            voice = nextVoice_;
            voices_.emplace(voice, std::move(sounding));
            // A sound started on a muted bus gets a voice but is not heard.
            record.heard = gain > 0.0f;
        }
        // Counts on even when Start fails, so a number is not tried twice. Counting begins at 1,
        // leaving 0 to mean no voice.
        ++nextVoice_;
    }
    Record(std::move(record));
    return voice;
}

void AudioManager::PlaySong(const std::string& controller, Playlist& playlist) {
    if (playlist.songs.empty()) return;
    Voice voice = Play(playlist.songs[playlist.song], controller, AudioRoute::Music(), 1.0f, false, true, controller);
    // Without an output there is no voice to note, but the list stays Playing and SetOutput can
    // start it later.
    if (voice != 0) playlistVoices_[controller] = voice;
}

void AudioManager::StopPlaylistVoice(const std::string& controller) {
    auto voice = playlistVoices_.find(controller);
    if (voice == playlistVoices_.end()) return;
    StopVoice(voice->second);
    playlistVoices_.erase(voice);
}

float AudioManager::GainOf(const Sounding& sounding) const {
    // Stays empty for a route without a parameter and for one the mixer does not know; both play
    // at 0 dB.
    std::optional<float> level;
    if (!sounding.route.mixerParameter.empty()) level = AudioMixer::Current().GetFloat(sounding.route.mixerParameter);
    return AudioGain::Of(sounding.volume, level, IsBusMuted(sounding.route.bus));
}

void AudioManager::Finished(Voice voice) {
    auto sounding = voices_.find(voice);
    if (sounding == voices_.end()) return;
    // Copied, since the erase below destroys the entry it comes from.
    const std::string controller = sounding->second.playlist;
    voices_.erase(sounding);
    if (controller.empty()) return;
    auto playing = playlistVoices_.find(controller);
    if (playing == playlistVoices_.end() || playing->second != voice) return;
    playlistVoices_.erase(playing);
    Playlist& playlist = playlists_.at(controller);
    // A list paused meanwhile keeps its song index and starts nothing.
    if (playlist.state != PlaylistState::Playing) return;
    // Wraps to the start: with three songs, index 2 gives (2 + 1) % 3 = 0. A single song repeats.
    playlist.song = (playlist.song + 1) % playlist.songs.size();
    PlaySong(controller, playlist);
}

bool AudioManager::IsBusMuted(const std::string& bus) const {
    auto state = busMuted_.find(bus);
    // An unknown bus, and "" for no bus, count as not muted.
    return state != busMuted_.end() && state->second;
}

std::optional<AudioManager::Playlist> AudioManager::PlaylistOf(const std::string& controller) const {
    auto playlist = playlists_.find(controller);
    if (playlist == playlists_.end()) return std::nullopt;
    return playlist->second;
}

std::vector<std::string> AudioManager::SoundNames() const {
    // The set drops names shared by groups and playlists and returns the rest sorted.
    std::set<std::string> names;
    for (const auto& [name, group] : groups_) names.insert(name);
    for (const auto& [name, playlist] : playlists_) names.insert(playlist.songs.begin(), playlist.songs.end());
    return {names.begin(), names.end()};
}

void AudioManager::Record(AudioRecord record) {
    record.frame = engine::Time::FrameCount();
    record.utcTicks = engine::Clock::Current().UtcTicks();
    records_.push_back(std::move(record));
}

}  // namespace platform
