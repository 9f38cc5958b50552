// The upload hub as a busy player sees it: four posts uploading in the queue's slots and a running slot on each
// of the five rings of the upload boards (meme, dress-up, food, the weekly premium reward, travel), drawn off
// screen at 540 x 960. A frame between ticks must stay within a fiftieth of the 16.7 ms a frame may take at 60
// frames a second; the once-a-second tick (every ring rebuilds its game button, the premium tile is drawn again,
// the slot tiles and buttons count down) within a quarter, and it re-rasterises only the texts that changed.
#include <optional>

#include <benchmark/benchmark.h>

#include "FrameRuns.h"
#include "MenuRun.h"

#include "core/rings/StackableItemsSystem.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "posting/queue/PostQueueManager.h"
#include "scenes/mainmenu/MenuServicesBuilder.h"

namespace {

using SlotStatus = vellora::QueuedPost::QueuedPostStatus;

constexpr std::uint64_t Hour = 3'600'000;

struct BusyHub : benchframe::MenuRun {
    BusyHub() : MenuRun("hub") {
        Frames(10);
        vellora::PostQueueManager& queue = vellora::PostQueueManager::Instance();
        const vellora::UserPostType kinds[] = {vellora::UserPostType::food, vellora::UserPostType::meme,
                                               vellora::UserPostType::travel, vellora::UserPostType::dressup};
        for (int slot = 0; slot < vellora::PostQueueManager::SlotCount; ++slot) {
            queue.Slot(slot).QueuePost(kinds[slot], vellora::UserPost{}, vellora::RewardType::NoReward,
                                       SlotStatus::UPLOADING, static_cast<std::uint64_t>(slot + 1) * Hour);
        }
        // The board has given every game ring a waiting slot (the dress-up ring gets one here, which the board
        // starts itself); each is started as its game's upload would.
        engine::Node* ringsNode = nullptr;
        for (engine::Scene* scene : services->Engine().Scenes().LoadedScenes()) {
            for (auto& root : scene->Roots()) {
                if (root->Name() == vellora::MenuServicesBuilder::ServicesName) ringsNode = root.get();
            }
        }
        for (const char* prefix : {"QuestCycle", "Game", "Timer", "SubscriptionVerifiedReward"}) {
            engine::Node* node = ringsNode ? ringsNode->Find(prefix) : nullptr;
            auto* ring = node ? node->GetComponent<vellora::StackableItemsSystem>() : nullptr;
            if (!ring) continue;
            if (ring->itemsData->currentCapacity == 0) ring->itemsData->AddEvent(-1, -1, -1, -1);
            ring->StartAnyAvailableItem(std::nullopt);
        }
        Frames(120);  // every picture and text drawn once
    }
};

// A frame may take 16.7 ms at 60 frames a second; each run reports its share of that.
constexpr const char* FrameBudget = "budget 16.7 ms; a frame between ticks within 0.33 ms";
constexpr const char* TickBudget = "budget 16.7 ms; a tick within 4.17 ms";

// Frames between the ticks: the countdowns wait, nothing is redrawn.
void BM_HubFrame(benchmark::State& state) {
    BusyHub hub;
    benchframe::RunFrames(state, hub.services->Engine(), *hub.renderer, [] {});
    state.SetLabel(FrameBudget);
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMillisecond);

// One frame that crosses a second: every ring polls and its button is rebuilt, the premium tile is drawn again,
// the queue's tiles count down; only the texts whose second changed are rasterised again.
void BM_HubTick(benchmark::State& state) {
    BusyHub hub;
    engine::Engine& engine = hub.services->Engine();
    const auto drawnBefore = hub.renderer->FramesDrawn();
    const auto rasterisedBefore = hub.renderer->TextRasterizations();
    for (auto _ : state) engine.Step(1.0f);
    const auto ticks = static_cast<double>(state.iterations());
    state.counters["drawn/tick"] = static_cast<double>(hub.renderer->FramesDrawn() - drawnBefore) / ticks;
    state.counters["rasterised/tick"] =
        static_cast<double>(hub.renderer->TextRasterizations() - rasterisedBefore) / ticks;
    state.SetLabel(TickBudget);
}
BENCHMARK(BM_HubTick)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
