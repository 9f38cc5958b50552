// The dress-up game's wardrobe drawer over the shipped 120-item catalogue: each iteration opens the next of the
// five options (sorting the catalogue, setting the pooled tiles and headers, laying the list out, marking the
// worn tiles) and draws the frame off screen at 540 x 960, beside the 16.7 ms a frame may take at 60 frames a
// second.
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "core/save/VLPlayerData.h"
#include "core/services/Global.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "scenes/common/AvatarBuilder.h"
#include "scenes/common/Look.h"
#include "scenes/mainmenu/panels/dressup/WardrobeDrawerBuilder.h"
#include "wardrobe/catalogue/LMCommonWardrobeData.h"
#include "wardrobe/drawer/LMDressupManager.h"
#include "wardrobe/drawer/VLWardrobeDisplayManager.h"
#include "wardrobe/stories/VLLocationData.h"

namespace {

const std::filesystem::path Data = std::filesystem::path(VELLORA_SOURCE_DIR) / "data";

struct Studio {
    vellora::Look look{Data};
    vellora::LMCommonWardrobeData common = vellora::LMCommonWardrobeData::Load(Data, Data / "art");
    vellora::VLLocationData backgrounds =
        vellora::VLLocationData::Load(Data / vellora::VLLocationData::DataFile, Data / "art");
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    vellora::VLPlayerData player;
    vellora::VLWardrobeDisplayManager* drawer = nullptr;

    Studio() {
        vellora::Global::isRemoteAssetsLoaded = true;
        vellora::VLPlayerData::gender(vellora::VLPlayerData::Gender::Male);
        engine->SetRenderStage(engine::Renderer::CreateOffscreen(540, 960));
        engine->Scenes().Register("Studio", [](engine::Scene&) {});
        engine::Scene& scene = engine->Scenes().LoadScene("Studio");
        engine::Node& avatarNode = scene.CreateRoot("Avatar");
        avatarNode.Rect().PlaceAt({0.0f, 0.0f, 540.0f, 480.0f});
        auto& avatar = vellora::AvatarBuilder::Build(avatarNode, *common.GenderSpecificData, backgrounds);
        auto& dressup = avatarNode.AddComponent<vellora::LMDressupManager>();
        dressup.GenderSpecificData = common.GenderSpecificData.get();
        dressup.AvatarDressupManager = &avatar;
        engine::Node& area = scene.CreateRoot("Drawer");
        area.Rect().PlaceAt({0.0f, 480.0f, 540.0f, 480.0f});
        drawer = &vellora::WardrobeDrawerBuilder::Build(area, dressup, common);
        engine->Step(1.0f / 60.0f);
    }
    ~Studio() { vellora::Global::isRemoteAssetsLoaded = false; }
};

void BM_DrawerOpensEachOptionAndDraws(benchmark::State& state) {
    Studio studio;
    int option = 0;
    for (auto _ : state) {
        studio.drawer->ShowMenu(option);
        studio.engine->Step(1.0f / 60.0f);
        option = (option + 1) % 5;
    }
    state.SetLabel("one option opened and drawn per iteration; budget 16.7 ms per frame");
}
BENCHMARK(BM_DrawerOpensEachOptionAndDraws)->Unit(benchmark::kMillisecond);

}  // namespace
