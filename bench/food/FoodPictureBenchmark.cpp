// A feed page of food post pictures: 20 food tables over the shipped catalogue and art, each redrawn from its
// post's FoodPostData JSON in one frame, then drawn off screen at 540 x 960, beside the 16.7 ms a frame may take
// at 60 frames a second.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "minigames/food/FoodDisplayImageManager.h"
#include "minigames/food/FoodGameAssets.h"
#include "scenes/common/Look.h"

namespace {

using vellora::FoodScriptableObject;
const std::filesystem::path Data = std::filesystem::path(VELLORA_SOURCE_DIR) / "data";
// Keep Pictures a multiple of Columns: the row count, 20 / 4 = 5, is an integer division, and a
// remainder would put the last row below the screen.
constexpr int Pictures = 20, Columns = 4;

struct Feed {
    vellora::Look look{Data};
    vellora::FoodGameAssets food = vellora::FoodGameAssets::Load(Data);
    // Declared after food, so it is destroyed first: the tables in its scene point at food's
    // catalogue and pictures.
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::Renderer* renderer = nullptr;
    std::vector<vellora::FoodDisplayImageManager*> tables;

    Feed() {
        auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
        // Kept as a plain pointer because the next line gives the renderer away.
        renderer = offscreen.get();
        engine->SetRenderStage(std::move(offscreen));
        engine->Scenes().Register("Feed", [](engine::Scene&) {});
        engine::Scene& scene = engine->Scenes().LoadScene("Feed");
        // Cells are 135 x 192; picture 6 falls in column 2, row 1, so it is placed at (270, 192).
        const float width = 540.0f / Columns, height = 960.0f / (Pictures / Columns);
        for (int i = 0; i < Pictures; ++i) {
            engine::Node& node = scene.CreateRoot("Picture" + std::to_string(i));
            node.Rect().PlaceAt({width * static_cast<float>(i % Columns), height * static_cast<float>(i / Columns), width, height});
            auto& table = node.AddComponent<vellora::FoodDisplayImageManager>();
            table.foodScriptableObject = &food.catalogue;
            table.foodImageDatabase = &food.pictures;
            // Each course is a node stretched over the table with PictureSlots images under it,
            // handed to the table through parentFoodImages.
            for (int c = 0; c < 3; ++c) {
                engine::Node& course = node.AddChild("Course" + std::to_string(c));
                course.Rect().Stretch();
                for (int s = 0; s < FoodScriptableObject::PictureSlots; ++s) {
                    course.AddChild("Slot" + std::to_string(s)).AddComponent<engine::Image>();
                }
                table.parentFoodImages[static_cast<std::size_t>(c)] = &course;
            }
            tables.push_back(&table);
        }
        // Runs one frame before the timed loop, while the tables have been given no meal yet.
        engine->Step(1.0f / 60.0f);
    }

    // The JSON of meal `round` of picture `i`: three foods of the catalogue with option 0 in every slot.
    std::string Record(int i, int round) const {
        vellora::FoodPostData meal;
        const auto& foods = food.catalogue.AllFoods;
        for (std::size_t c = 0; c < 3; ++c) {
            // Starts three foods further on for each picture and one for each round, with the
            // courses seven apart: picture 2 in round 1 takes foods 7, 14 and 21, wrapped at the
            // catalogue's size, which must not be zero.
            const auto& item = foods[(static_cast<std::size_t>(i * 3 + round) + c * 7) % foods.size()];
            meal.selectedFoods[c].id = item.FoodID;
            for (const auto& topic : item.Food_Components) {
                // One zero for each choice the topic allows: MaxSelect 2 gives {0, 0}.
                meal.selectedFoods[c].toppings.push_back({topic.Child_ID, std::vector<std::int32_t>(topic.MaxSelect, 0)});
            }
        }
        return meal.ToJsonText();
    }
};

void BM_TwentyFoodTablesRedrawnAndDrawn(benchmark::State& state) {
    Feed feed;
    // Filled before the loop, so the time covers parsing, redrawing and the engine's frame, but
    // not writing the JSON.
    std::vector<std::vector<std::string>> records(4);
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < Pictures; ++i) records[static_cast<std::size_t>(round)].push_back(feed.Record(i, round));
    }
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < Pictures; ++i) {
            // The four rounds repeat, so round 5 replays record 1, and a table reads a different
            // record from the frame before.
            const auto meal = vellora::FoodPostData::FromJsonText(records[static_cast<std::size_t>(round % 4)][static_cast<std::size_t>(i)]);
            if (meal) feed.tables[static_cast<std::size_t>(i)]->CreateFoodTableImage(*meal);
        }
        ++round;
        feed.engine->Step(1.0f / 60.0f);
    }
    state.counters["drawn/frame"] = static_cast<double>(feed.renderer->FramesDrawn()) / static_cast<double>(state.iterations());
    state.SetLabel("budget 16.7 ms per frame");
}
BENCHMARK(BM_TwentyFoodTablesRedrawnAndDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
