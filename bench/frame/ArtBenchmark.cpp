// A cold start of the art: every picture under data/art rasterised once, at its own size, into a fresh
// renderer (nothing cached), as the first frame of the game does. Reports the pictures, the bytes their
// textures hold and the process's peak resident memory (run alone, --benchmark_filter=Art, for the art's own).
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/art/SvgSource.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace {

// One picture to draw: its file, its own size, and a colour for each slot the SVG names.
struct Picture {
    std::filesystem::path file;
    engine::Vector2 size;
    std::map<std::string, engine::Color> colors;
};

std::vector<Picture> AllArt() {
    std::vector<Picture> pictures;
    const std::filesystem::path folder = std::filesystem::path(VELLORA_SOURCE_DIR) / "data/art";
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file() || item.path().extension() != ".svg") continue;
        const engine::SvgSource source = engine::SvgSource::Read(item.path());
        Picture picture{item.path(), source.Size(), {}};
        // The same opaque mid grey goes into every slot, so no slot is left without a colour.
        for (const std::string& slot : source.Slots()) picture.colors[slot] = {0.5f, 0.5f, 0.5f, 1.0f};
        pictures.push_back(std::move(picture));
    }
    // Directory iteration has no fixed order; sorting by path adds the nodes in the same order on
    // every run.
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) { return a.file < b.file; });
    return pictures;
}

// Reads the high-water mark of the whole process, which does not fall when memory is freed, so
// earlier work counts too.
double PeakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kibibytes on Linux
}

// Times only the engine's Step: building a new engine, renderer and scene for each iteration, and
// tearing them down, happens while timing is paused.
void BM_ArtColdStart(benchmark::State& state) {
    const std::vector<Picture> pictures = AllArt();
    if (pictures.empty()) {
        state.SkipWithError("no art under data/art");
        return;
    }
    // Overwritten in each iteration, so the counter shows the last renderer's textures, not a sum.
    double textureBytes = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
        engine::Renderer* renderer = offscreen.get();
        engine->SetRenderStage(std::move(offscreen));
        engine->Scenes().Register("Art", [](engine::Scene&) {});
        engine::Node& root = engine->Scenes().LoadScene("Art").CreateRoot("Art");
        root.Rect().Stretch();
        for (const Picture& picture : pictures) {
            engine::Node& node = root.AddChild(picture.file.stem().string());
            node.Rect().PlaceAt({0.0f, 0.0f, picture.size.x, picture.size.y});
            auto& image = node.AddComponent<engine::Image>();
            image.SetArtFile(picture.file.string());
            image.SetSlotColors(picture.colors);
        }
        state.ResumeTiming();

        engine->Step(1.0f / 60.0f);

        state.PauseTiming();
        // The renderer is new in each iteration, so one rasterisation per picture makes the two
        // counts equal; fewer or more marks the run as failed.
        if (renderer->ArtRasterizations() != pictures.size()) state.SkipWithError("not every picture was drawn");
        textureBytes = static_cast<double>(renderer->ArtTextureBytes());
        // Destroyed while timing is paused, and only after the last read through renderer, whose
        // object was handed to this engine.
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());
    state.counters["textures_MiB"] = textureBytes / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = PeakMebibytes();
}
BENCHMARK(BM_ArtColdStart)->Unit(benchmark::kMillisecond);

}  // namespace
