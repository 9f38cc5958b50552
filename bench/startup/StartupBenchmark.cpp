// A returning guest's launch, headless on the local services: from making the run's services to the main menu's
// first drawn frame, through the welcome screen's gate, the cloud load and the loading screen. Frames are stepped
// as fast as they run on a manual clock, so the screens' waits in game time (the loading screen's hold, the
// fades) cost only the frames they take; what remains is start-up work and any blocking call on the way.
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "scenes/boot/GameServices.h"
#include "scenes/boot/SceneRegistry.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
// A launch that has not reached the main menu after this many frames is stuck.
constexpr int MaxFrames = 60 * 60;

// A UDP port on this machine where nothing answers: network time gives up at once and uses the device clock.
int UnusedUdpPort() {
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

// A device of a guest who chose a gender and switched the guest reminder off, outside the consent area.
class Device {
public:
    Device() {
        char pattern[] = "/tmp/vellora-bench-startup-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        std::filesystem::create_directories(folder_ / "device");
        nlohmann::json config = {{"ntp.port", UnusedUdpPort()}, {"mobile.region_status", "NotInEEA"}};
        for (const char* host : {"ntp.host.google", "ntp.host.cloudflare", "ntp.host.windows", "ntp.host.facebook"}) {
            config[host] = "127.0.0.1";
        }
        std::ofstream(folder_ / "config.json") << config.dump();
        auto stored = platform::SqliteSettingsStore::Open(folder_ / "device");
        stored->SetInt("genderSelectionComplete", 1);
        stored->SetInt("showAnonymousWarning", 1);
        stored->Flush();
    }
    ~Device() { std::filesystem::remove_all(folder_); }

    vellora::GameServices::Options Options() const {
        vellora::GameServices::Options options;
        options.folders = {folder_ / "device", folder_ / "services.db", folder_ / "config.json"};
        options.clock = std::make_shared<engine::ManualClock>(engine::SystemClock().UtcTicks(), 0);
        return options;
    }

private:
    std::filesystem::path folder_;
};

// Frames until the main menu has drawn its first frame; the frames taken, or -1 when it never came.
int LaunchToMainMenu(vellora::GameServices& services) {
    engine::Engine& engine = services.Engine();
    engine.SetRenderStage(engine::Renderer::CreateOffscreen(540, 960));
    engine.Scenes().LoadScene(vellora::SceneRegistry::FirstScene());
    for (int frames = 1; frames <= MaxFrames; ++frames) {
        const engine::Scene* active = engine.Scenes().ActiveScene();
        const bool inMenu = active && active->Name() == vellora::MainMenuSceneBuilder::SceneName;
        engine.Step(Frame);
        if (inMenu) return frames;
    }
    return -1;
}

void BM_ReturningGuestLaunchToMainMenu(benchmark::State& state) {
    Device device;
    {
        // The first launch makes the guest's account and record; every measured one returns to them.
        vellora::GameServices first(device.Options());
        if (LaunchToMainMenu(first) < 0) {
            state.SkipWithError("the first launch never reached the main menu");
            return;
        }
    }
    int frames = 0;
    for (auto _ : state) {
        auto services = std::make_unique<vellora::GameServices>(device.Options());
        frames = LaunchToMainMenu(*services);
        state.PauseTiming();
        services.reset();
        state.ResumeTiming();
        if (frames < 0) {
            state.SkipWithError("a launch never reached the main menu");
            return;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ReturningGuestLaunchToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
