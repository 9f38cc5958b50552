// Frames of the dressed main menu, as the game runs it (the composition root's services, the theme and the
// sprite table, the menu scene) drawn off screen at 540 x 960, beside the 16.7 ms a frame may take at 60 frames
// a second: a frame while panels animate must stay within a quarter of it, a frame with nothing changed within
// a fiftieth.

#include <benchmark/benchmark.h>

#include "FrameRuns.h"
#include "MenuRun.h"

#include "shell/navigation/VLNavigationSystem.h"

namespace {

using PanelType = vellora::VLNavigationSystem::PanelType;

struct Menu : benchframe::MenuRun {
    Menu() : MenuRun("menu") { Frames(60); }  // every picture rasterised once
    vellora::VLNavigationSystem& Navigation() { return *vellora::VLNavigationSystem::Instance(); }
};

void Budget(benchmark::State& state, double share) {
    state.SetLabel("budget 16.7 ms; this frame within " + std::to_string(16.7 * share).substr(0, 4) + " ms");
}

// Nothing changes: nothing is laid out or drawn.
void BM_MenuUnchanged(benchmark::State& state) {
    Menu menu;
    benchframe::RunFrames(state, menu.services->Engine(), *menu.renderer, [] {});
    Budget(state, 1.0 / 50.0);
}
BENCHMARK(BM_MenuUnchanged)->Unit(benchmark::kMillisecond);

// The settings and the home panel take turns: each frame one grows in and the other fades out, the tab
// highlight moves, and the whole screen is drawn.
void BM_MenuPanelAnimating(benchmark::State& state) {
    Menu menu;
    int frame = 0;
    bool settings = false;
    benchframe::RunFrames(state, menu.services->Engine(), *menu.renderer, [&] {
        if (frame++ % 15 == 0) {
            settings = !settings;
            menu.Navigation().ShowPanel(settings ? PanelType::SettingsPanel : PanelType::ProfilePanel);
        }
    });
    Budget(state, 1.0 / 4.0);
}
BENCHMARK(BM_MenuPanelAnimating)->Unit(benchmark::kMillisecond);

}  // namespace
