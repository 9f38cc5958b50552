#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// A device that sounds clips. The audio manager gives each sound it starts a voice number of its own and tells
// the device how loud it is to be (0..1, already mixed down). Main thread only; `finished` is called there too.
class AudioOutput {
public:
    using Voice = std::uint64_t;

    virtual ~AudioOutput() = default;

    // False when the clip cannot sound (unknown, or its file missing or broken): nothing plays.
    virtual bool Start(Voice voice, const std::string& clip, float gain, bool loop) = 0;
    // Unknown or finished voices are skipped.
    virtual void SetGain(Voice voice, float gain) = 0;
    virtual void SetPaused(Voice voice, bool paused) = 0;
    virtual void Stop(Voice voice) = 0;

    // Told of every voice that came to its end by itself (not of those stopped).
    void SetFinishedHandler(std::function<void(Voice)> finished) { finished_ = std::move(finished); }

protected:
    void Finished(Voice voice) {
        if (finished_) finished_(voice);
    }

private:
    std::function<void(Voice)> finished_;
};

}  // namespace platform
