// One frame (update plus off-screen render) of a 540 x 960 screen: under a root, a 10 x 10 grid of cells, each
// a panel with 14 image parts and 5 texts (2,000 nodes, 500 of them texts), every cell updating each frame.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameRuns.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr int Columns = 10;
constexpr int Rows = 10;
constexpr int ImagesPerCell = 14;
constexpr int TextsPerCell = 5;

// Work each frame that changes nothing visible.
class Ticker : public engine::Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

engine::Node& Place(engine::Node& parent, const std::string& name, float x, float y, float width, float height) {
    engine::Node& node = parent.AddChild(name);
    auto& rect = node.Rect();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
    rect.anchoredPosition = {x, y};
    rect.sizeDelta = {width, height};
    return node;
}

struct Grid {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::Renderer* renderer = nullptr;
    engine::Node* root = nullptr;
    std::vector<engine::Text*> texts;
    int nodes = 0;

    Grid() {
        auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
        renderer = offscreen.get();
        engine->SetRenderStage(std::move(offscreen));
        engine->Scenes().Register("Bench", [](engine::Scene&) {});
        auto& scene = engine->Scenes().LoadScene("Bench");
        root = &scene.CreateRoot("Grid");
        root->Rect().Stretch();
        root->AddComponent<engine::Image>().SetColor({0.1f, 0.1f, 0.15f, 1.0f});
        nodes = 1;
        const float cellWidth = 54.0f, cellHeight = 96.0f;
        for (int row = 0; row < Rows; ++row) {
            for (int column = 0; column < Columns; ++column) {
                int index = row * Columns + column;
                auto& cell = Place(*root, "Cell" + std::to_string(index), column * cellWidth, row * cellHeight,
                                   cellWidth, cellHeight);
                cell.AddComponent<Ticker>();
                cell.AddComponent<engine::Image>().SetColor({0.3f, 0.2f, 0.4f, 0.9f});
                ++nodes;
                for (int part = 0; part < ImagesPerCell; ++part) {
                    auto& image = Place(cell, "Part" + std::to_string(part), 2.0f + (part % 4) * 12.0f,
                                        2.0f + (part / 4) * 8.0f, 10.0f, 6.0f)
                                      .AddComponent<engine::Image>();
                    image.SetColor({0.2f + part * 0.05f, 0.6f, 0.3f, 0.8f});
                    ++nodes;
                }
                for (int line = 0; line < TextsPerCell; ++line) {
                    auto& text = Place(cell, "Text" + std::to_string(line), 2.0f, 34.0f + line * 12.0f, 50.0f, 12.0f)
                                     .AddComponent<engine::Text>();
                    text.SetFontSize(9);
                    text.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
                    text.SetText("Item " + std::to_string(index) + "." + std::to_string(line));
                    texts.push_back(&text);
                    ++nodes;
                }
            }
        }
        engine->Step(1.0f / 60.0f);  // first draw: every text rasterised
    }
};

// Runs one frame per iteration, `change` made to the screen first, and reports what those frames drew.
template <class Change>
void RunFrames(benchmark::State& state, Change change) {
    Grid screen;
    benchframe::RunFrames(state, *screen.engine, *screen.renderer, [&] { change(screen); });
    state.counters["nodes"] = screen.nodes;
    state.counters["texts"] = static_cast<double>(screen.texts.size());
}

// Nothing visible changes: the frame runs the updates and draws nothing.
void BM_FrameSteady(benchmark::State& state) {
    RunFrames(state, [](Grid&) {});
}
BENCHMARK(BM_FrameSteady)->Unit(benchmark::kMillisecond);

// The whole tree moves: everything is drawn again from the kept text textures.
void BM_FrameEverythingMoved(benchmark::State& state) {
    float offset = 0.0f;
    RunFrames(state, [&offset](Grid& screen) {
        offset = offset == 0.0f ? 1.0f : 0.0f;
        screen.root->Rect().anchoredPosition = {offset, 0.0f};
    });
}
BENCHMARK(BM_FrameEverythingMoved)->Unit(benchmark::kMillisecond);

// Every text changes: all 500 are rasterised afresh and the frame is drawn.
void BM_FrameAllTextsChanged(benchmark::State& state) {
    int round = 0;
    RunFrames(state, [&round](Grid& screen) {
        ++round;
        for (std::size_t i = 0; i < screen.texts.size(); ++i) {
            screen.texts[i]->SetText(std::to_string(round) + " / " + std::to_string(i));
        }
    });
}
BENCHMARK(BM_FrameAllTextsChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
