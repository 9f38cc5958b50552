#include "platform/audio/AudioManager.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Time.h"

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

void AudioManager::AddSoundGroup(const std::string& name, const std::string& bus) {
    groupBuses_[name] = bus;
    if (!bus.empty()) busMuted_.try_emplace(bus, false);
}

void AudioManager::AddPlaylistController(const std::string& name, std::vector<std::string> songs) {
    playlists_[name] = Playlist{std::move(songs), 0, PlaylistState::Playing};
    const auto& playlist = playlists_[name];
    if (!playlist.songs.empty()) Record(Entry(AudioRecord::Action::Play, playlist.songs.front(), name, 1.0f));
}

void AudioManager::PlaySound(const std::string& name, float volume, const std::string& source) {
    auto record = Entry(AudioRecord::Action::Play, name, source, volume);
    auto group = groupBuses_.find(name);
    if (group == groupBuses_.end()) {
        engine::Log::Warning("There is no sound group named " + name);
        record.found = false;
    } else {
        record.bus = group->second;
        record.muted = IsBusMuted(record.bus);
    }
    Record(std::move(record));
}

void AudioManager::StopSound(const std::string& name, const std::string& source) {
    auto record = Entry(AudioRecord::Action::Stop, name, source, 0.0f);
    auto group = groupBuses_.find(name);
    record.found = group != groupBuses_.end();
    if (record.found) record.bus = group->second;
    Record(std::move(record));
}

void AudioManager::PauseAllPlaylists() {
    for (auto& [name, playlist] : playlists_) playlist.state = PlaylistState::Paused;
}

bool AudioManager::RestartPlaylist(const std::string& controller) {
    auto playlist = playlists_.find(controller);
    if (playlist == playlists_.end()) {
        engine::Log::Warning("There is no playlist controller named " + controller);
        return false;
    }
    playlist->second.song = 0;
    playlist->second.state = PlaylistState::Playing;
    if (!playlist->second.songs.empty()) {
        Record(Entry(AudioRecord::Action::Play, playlist->second.songs.front(), controller, 1.0f));
    }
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
    return true;
}

void AudioManager::RecordSource(AudioRecord::Action action, const std::string& clip, const std::string& source,
                                float volume) {
    Record(Entry(action, clip, source, volume));
}

bool AudioManager::IsBusMuted(const std::string& bus) const {
    auto state = busMuted_.find(bus);
    return state != busMuted_.end() && state->second;
}

std::optional<AudioManager::Playlist> AudioManager::PlaylistOf(const std::string& controller) const {
    auto playlist = playlists_.find(controller);
    if (playlist == playlists_.end()) return std::nullopt;
    return playlist->second;
}

void AudioManager::Record(AudioRecord record) {
    record.frame = engine::Time::FrameCount();
    record.utcTicks = engine::Clock::Current().UtcTicks();
    records_.push_back(std::move(record));
}

}  // namespace platform
