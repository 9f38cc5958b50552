#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/AudioOutput.h"

struct Mix_Chunk;

namespace platform {

// The sound card, through SDL_mixer: 44,100 Hz, 16-bit stereo, a channel for each voice. The clips named in an
// index file (name → {"file", "kind"}, files beside it) load when the device opens; a missing or broken one is
// logged once and stays silent. SDL_mixer tells of a channel's end on its own thread; that reaches the game
// only through the dispatcher. One at a time; main thread only.
class MixerAudioOutput : public AudioOutput {
public:
    static constexpr int Frequency = 44100;
    static constexpr int Channels = 32;

    // Opens the default device and loads the index's clips; null, with the reason logged, when no device opens.
    static std::unique_ptr<MixerAudioOutput> Open(const std::filesystem::path& index);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    bool Start(Voice voice, const std::string& clip, float gain, bool loop) override;
    void SetGain(Voice voice, float gain) override;
    void SetPaused(Voice voice, bool paused) override;
    void Stop(Voice voice) override;

    // The clips that loaded.
    std::set<std::string> Clips() const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };

    MixerAudioOutput() = default;
    void Load(const std::filesystem::path& index);
    int FreeChannel() const;
    void ChannelFinished(int channel);
    // Forgets the voice on `channel` (which has one) and returns it.
    Voice Release(int channel);
    void ReportLater(Voice voice);
    static void OnChannelFinished(int channel);

    static inline MixerAudioOutput* open_ = nullptr;

    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> clips_;
    std::set<std::string> warned_;
    std::map<Voice, int> channelOf_;
    std::map<int, Voice> voiceOn_;
};

}  // namespace platform
