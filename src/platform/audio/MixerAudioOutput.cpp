/*
 * Plays clips on SDL_mixer channels and ties voices to channels in two maps, channelOf_ and
 * voiceOn_, which change together. Open starts the device and loads the clips; Start picks a
 * channel and fills both maps; Stop or a natural end empties them through Release. The end of a
 * channel is posted to the dispatcher, and only there is its voice looked up and Finished called.
 * Posted work goes through open_, which is null once the output is destroyed.
 */
#include "platform/audio/MixerAudioOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "engine/Dispatcher.h"
#include "engine/Log.h"

namespace platform {

void MixerAudioOutput::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(const std::filesystem::path& index) {
    if (open_) {
        engine::Log::Warning("The audio device is open already");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("No sound: the audio system did not start: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(Frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::Log::Warning(std::string("No sound: the audio device did not open: ") + Mix_GetError());
        // Undoes SDL_InitSubSystem by hand, as no object exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(Channels);
    std::unique_ptr<MixerAudioOutput> output(new MixerAudioOutput());
    open_ = output.get();
    Mix_ChannelFinished(&MixerAudioOutput::OnChannelFinished);
    output->Load(index);
    return output;
}

MixerAudioOutput::~MixerAudioOutput() {
    // The order matters. With open_ null, ends still queued in the dispatcher do nothing, and with
    // the callback removed the halt posts no new ones. The chunks are freed once no channel uses
    // them but before the mixer closes; the automatic destruction of clips_ would come too late
    // for that.
    open_ = nullptr;
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioOutput::Load(const std::filesystem::path& index) {
    nlohmann::json listed;
    try {
        std::ifstream file(index);
        if (!file) throw std::runtime_error("it cannot be read");
        listed = nlohmann::json::parse(file).at("clips");
        if (!listed.is_object()) throw std::runtime_error("\"clips\" is not an object");
    } catch (const std::exception& error) {
        engine::Log::Warning("No sound clips: the index " + index.string() + " is unusable: " + error.what());
        return;
    }
    for (const auto& [name, entry] : listed.items()) {
        const nlohmann::json* file = entry.is_object() && entry.contains("file") ? &entry["file"] : nullptr;
        if (!file || !file->is_string()) {
            engine::Log::Warning("The sound clip " + name + " names no file in " + index.string());
            continue;
        }
        // Files are named relative to the index: "a.wav" listed in sounds/index.json loads
        // sounds/a.wav.
        const std::filesystem::path path = index.parent_path() / file->get<std::string>();
        Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
        if (!chunk) {
            engine::Log::Warning("The sound clip " + name + " stays silent: " + path.string() + ": " + Mix_GetError());
            continue;
        }
        clips_[name].reset(chunk);
    }
}

std::set<std::string> MixerAudioOutput::Clips() const {
    std::set<std::string> names;
    for (const auto& [name, chunk] : clips_) names.insert(name);
    return names;
}

int MixerAudioOutput::FreeChannel() const {
    for (int channel = 0; channel < Channels; ++channel) {
        // A channel that has gone quiet but still has a voice on record is passed over, because
        // that voice's end is yet to be reported. A paused channel counts as playing.
        if (!voiceOn_.count(channel) && !Mix_Playing(channel)) return channel;
    }
    return -1;
}

bool MixerAudioOutput::Start(Voice voice, const std::string& clip, float gain, bool loop) {
    auto chunk = clips_.find(clip);
    if (chunk == clips_.end()) {
        // insert reports true only for the first request of a name, so a missing clip is logged
        // once.
        if (warned_.insert(clip).second) engine::Log::Warning("There is no sound clip for " + clip + "; it stays silent");
        return false;
    }
    int channel = FreeChannel();
    if (channel < 0) {
        // Channels whose end is still on its way to the main thread are free on the device already.
        for (int c = 0; c < Channels && channel < 0; ++c) {
            if (!Mix_Playing(c)) channel = c;
        }
        if (channel < 0) {
            engine::Log::Warning("No free sound channel for " + clip);
            return false;
        }
        // The old voice gives up the channel now, but its end is posted so that the finished
        // handler does not run in the middle of Start. The channel's own end notice, if it comes
        // while the new voice plays, is ignored by ChannelFinished.
        ReportLater(Release(channel));
    }
    // Set before playing so that the clip begins at the right level. MIX_MAX_VOLUME is 128, so a
    // gain of 0.5 becomes 64.
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk->second.get(), loop ? -1 : 0) < 0) {
        engine::Log::Warning("The sound clip " + clip + " did not start: " + Mix_GetError());
        return false;
    }
    channelOf_[voice] = channel;
    voiceOn_[channel] = voice;
    return true;
}

void MixerAudioOutput::SetGain(Voice voice, float gain) {
    auto channel = channelOf_.find(voice);
    if (channel != channelOf_.end()) Mix_Volume(channel->second, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

void MixerAudioOutput::SetPaused(Voice voice, bool paused) {
    auto channel = channelOf_.find(voice);
    if (channel == channelOf_.end()) return;
    if (paused) {
        Mix_Pause(channel->second);
    } else {
        Mix_Resume(channel->second);
    }
}

void MixerAudioOutput::Stop(Voice voice) {
    auto channel = channelOf_.find(voice);
    if (channel == channelOf_.end()) return;
    const int stopped = channel->second;
    // The voice is forgotten first, so the end that the halt announces finds none on the channel
    // and Finished is not called for a stopped voice.
    Release(stopped);
    Mix_HaltChannel(stopped);
}

void MixerAudioOutput::OnChannelFinished(int channel) {
    // SDL_mixer's thread (or inside a halt): nothing of the game is touched here.
    engine::Dispatcher::Post([channel] {
        if (open_) open_->ChannelFinished(channel);
    });
}

void MixerAudioOutput::ChannelFinished(int channel) {
    auto voice = voiceOn_.find(channel);
    // A channel already given to a newer voice, which still sounds, is not the one that ended.
    if (voice == voiceOn_.end() || Mix_Playing(channel)) return;
    Finished(Release(channel));
}

AudioOutput::Voice MixerAudioOutput::Release(int channel) {
    const Voice voice = voiceOn_.at(channel);
    voiceOn_.erase(channel);
    channelOf_.erase(voice);
    return voice;
}

void MixerAudioOutput::ReportLater(Voice voice) {
    engine::Dispatcher::Post([voice] {
        if (open_) open_->Finished(voice);
    });
}

}  // namespace platform
