// A screen of dress-up post pictures, as a feed or a profile grid shows them: 20 layered avatars over the shipped
// catalogues and art, each redrawn with 10 items (and its tone and background) in one frame, then drawn off
// screen at 540 x 960, beside the 16.7 ms a frame may take at 60 frames a second.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "scenes/common/AvatarBuilder.h"
#include "scenes/common/Look.h"
#include "wardrobe/avatar/VLAvatarDressupManager.h"
#include "wardrobe/catalogue/LMCommonWardrobeData.h"
#include "wardrobe/stories/VLLocationData.h"

namespace {

using Gender = vellora::VLPlayerData::Gender;
const std::filesystem::path Data = std::filesystem::path(VELLORA_SOURCE_DIR) / "data";
constexpr int Pictures = 20, Columns = 4, ItemsEach = 10;

struct Grid {
    vellora::Look look{Data};
    vellora::LMCommonWardrobeData common = vellora::LMCommonWardrobeData::Load(Data, Data / "art");
    vellora::VLLocationData backgrounds =
        vellora::VLLocationData::Load(Data / vellora::VLLocationData::DataFile, Data / "art");
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::Renderer* renderer = nullptr;
    std::vector<vellora::VLAvatarDressupManager*> avatars;

    Grid() {
        auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
        renderer = offscreen.get();
        engine->SetRenderStage(std::move(offscreen));
        engine->Scenes().Register("Grid", [](engine::Scene&) {});
        engine::Scene& scene = engine->Scenes().LoadScene("Grid");
        const float width = 540.0f / Columns, height = 960.0f / (Pictures / Columns);
        for (int i = 0; i < Pictures; ++i) {
            engine::Node& node = scene.CreateRoot("Picture" + std::to_string(i));
            node.Rect().PlaceAt({width * static_cast<float>(i % Columns), height * static_cast<float>(i / Columns), width, height});
            avatars.push_back(&vellora::AvatarBuilder::Build(node, *common.GenderSpecificData, backgrounds));
        }
        engine->Step(1.0f / 60.0f);
    }

    // Outfit `round` of picture `i`: ten items spread over the catalogue of its gender.
    std::vector<std::int32_t> Outfit(Gender gender, int i, int round) const {
        const auto& list = common.GenderSpecificData->Wardrobe(gender).WardrobeList;
        std::vector<std::int32_t> ids;
        for (int k = 0; k < ItemsEach; ++k) {
            ids.push_back(static_cast<std::int32_t>((static_cast<std::size_t>(i * 7 + k * 11 + round * 3)) % list.size()));
        }
        return ids;
    }
};

void BM_TwentyAvatarsRedrawnAndDrawn(benchmark::State& state) {
    Grid grid;
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < Pictures; ++i) {
            const Gender gender = i % 2 == 0 ? Gender::Female : Gender::Male;
            auto* avatar = grid.avatars[static_cast<std::size_t>(i)];
            avatar->SetAvatar(gender, grid.Outfit(gender, i, round), (i + round) % 16, (i + round) % 4);
            avatar->ScaleAvatarFunc(gender);
        }
        ++round;
        grid.engine->Step(1.0f / 60.0f);
    }
    state.counters["drawn/frame"] = static_cast<double>(grid.renderer->FramesDrawn()) / static_cast<double>(state.iterations());
    state.SetLabel("budget 16.7 ms per frame");
}
BENCHMARK(BM_TwentyAvatarsRedrawnAndDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
