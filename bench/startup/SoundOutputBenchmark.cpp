// Beside the launch: what the window adds to it for sound, opening the audio device and loading every clip of
// the generated set. Without SDL_AUDIODRIVER set (or with it empty) this runs on SDL's dummy driver (no sound card needed), so it
// measures SDL_mixer's start and the clips' loading; set it (for example to "pulseaudio") to include a real
// device's opening.
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/audio/MixerAudioOutput.h"

namespace {

void BM_OpenTheSoundOutputAndLoadTheClips(benchmark::State& state) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!driver || !*driver) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::size_t clips = 0;
    for (auto _ : state) {
        auto output = platform::MixerAudioOutput::Open(VELLORA_SOUNDS_INDEX);
        if (!output) {
            state.SkipWithError("no audio device opened (see the log)");
            return;
        }
        clips = output->Clips().size();
        state.PauseTiming();
        output.reset();
        state.ResumeTiming();
    }
    if (clips == 0) state.SkipWithError("no clip loaded: the sound set was not written (build vellora_sounds)");
    state.counters["clips"] = static_cast<double>(clips);
}
BENCHMARK(BM_OpenTheSoundOutputAndLoadTheClips)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
