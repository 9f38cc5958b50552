// Frames of a 540 x 960 screen stated as layout: a column of 12 cards, each a row of an icon and a column of a
// title and a wrapping message (25 groups, 24 texts).
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameRuns.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/HorizontalLayoutGroup.h"
#include "engine/layout/LayoutElement.h"
#include "engine/layout/VerticalLayoutGroup.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr int CardCount = 12;
const std::string Short = "A friend liked your post.";
const std::string Long = "A friend liked your post, commented on it twice and shared it with everyone they know.";

struct Cards {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::Renderer* renderer = nullptr;
    std::vector<engine::Text*> messages;

    Cards() {
        auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
        renderer = offscreen.get();
        engine->SetRenderStage(std::move(offscreen));
        engine->Scenes().Register("Bench", [](engine::Scene&) {});
        engine::Node& root = engine->Scenes().LoadScene("Bench").CreateRoot("Cards");
        root.Rect().Stretch();
        auto& column = root.AddComponent<engine::VerticalLayoutGroup>();
        column.SetPadding(engine::Padding::All(12));
        column.SetSpacing(8);
        column.SetChildForceExpandWidth(true);
        for (int i = 0; i < CardCount; ++i) {
            engine::Node& card = root.AddChild("Card" + std::to_string(i));
            card.AddComponent<engine::Image>().SetColor({1, 1, 1, 1});
            auto& row = card.AddComponent<engine::HorizontalLayoutGroup>();
            row.SetPadding(engine::Padding::All(8));
            row.SetSpacing(8);
            engine::Node& icon = card.AddChild("Icon");
            icon.AddComponent<engine::Image>().SetColor({0.8f, 0.7f, 0.9f, 1});
            auto& size = icon.AddComponent<engine::LayoutElement>();
            size.SetPreferredWidth(32);
            size.SetPreferredHeight(32);
            engine::Node& words = card.AddChild("Words");
            words.AddComponent<engine::VerticalLayoutGroup>().SetSpacing(2);
            words.AddComponent<engine::LayoutElement>().SetFlexibleWidth(1);
            for (bool title : {true, false}) {
                auto& text = words.AddChild(title ? "Title" : "Message").AddComponent<engine::Text>();
                text.SetFontSize(title ? 16 : 13);
                text.SetBold(title);
                text.SetText(title ? "Notification " + std::to_string(i) : Short);
                if (!title) messages.push_back(&text);
            }
        }
        engine->Step(1.0f / 60.0f);  // first layout and draw
    }
};

// Nothing changes: no layout is rebuilt and nothing is drawn.
void BM_LayoutSteady(benchmark::State& state) {
    Cards screen;
    benchframe::RunFrames(state, *screen.engine, *screen.renderer, [] {});
}
BENCHMARK(BM_LayoutSteady)->Unit(benchmark::kMillisecond);

// One message changes its number of lines each frame: its card grows or shrinks, the whole column is laid out
// again and drawn, and only that message is rasterised.
void BM_LayoutMessageChanged(benchmark::State& state) {
    Cards screen;
    int round = CardCount - 1;  // the first round makes the first message long
    benchframe::RunFrames(state, *screen.engine, *screen.renderer, [&] {
        ++round;
        screen.messages[round % CardCount]->SetText(round / CardCount % 2 ? Long : Short);
    });
}
BENCHMARK(BM_LayoutMessageChanged)->Unit(benchmark::kMillisecond);

}  // namespace
