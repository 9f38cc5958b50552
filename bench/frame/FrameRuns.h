#pragma once
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"

namespace benchframe {

// Runs one frame of `engine` per iteration, `change` made first, and reports how many of those frames
// `renderer` drew and how many texts it rasterised.
template <class Change>
void RunFrames(benchmark::State& state, engine::Engine& engine, const engine::Renderer& renderer, Change change) {
    const auto drawnBefore = renderer.FramesDrawn();
    const auto rasterisedBefore = renderer.TextRasterizations();
    for (auto _ : state) {
        change();
        engine.Step(1.0f / 60.0f);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["drawn/frame"] = static_cast<double>(renderer.FramesDrawn() - drawnBefore) / frames;
    state.counters["rasterised/frame"] = static_cast<double>(renderer.TextRasterizations() - rasterisedBefore) / frames;
}

}  // namespace benchframe
