// The program, top down: the command line, the player's data folders, the composition root (every run-wide
// service, scenes/boot/GameServices), then a front-end (a window, or headless in real time or from a script)
// whose frame loop runs the game until it is asked to stop.
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "DataFolders.h"
#include "GameQuit.h"
#include "HeadlessFrontEnd.h"
#include "StopSignals.h"
#include "WindowFrontEnd.h"
#include "engine/Clock.h"
#include "engine/GameCode.h"
#include "scenes/boot/GameServices.h"
#include "scenes/boot/SceneRegistry.h"

namespace {

// Runs the front-end the options ask for on the run's services until the game stops; returns the exit status.
// `signals` is there for every run but a script's.
int RunFrontEnd(const vellora::Options& options, vellora::GameServices& services,
                const std::shared_ptr<engine::ManualClock>& scriptClock, const std::string& scene,
                const std::optional<vellora::StopSignals>& signals) {
    engine::Engine& engine = services.Engine();
    if (options.script && !options.window) {
        return vellora::HeadlessFrontEnd(engine).RunScript(scene, *options.script, *scriptClock);
    }
    if (!options.headless) {
        if (auto window = vellora::WindowFrontEnd::Open(engine)) {
            if (options.script) return window->RunScript(scene, *options.script, *scriptClock);
            services.Device().UseDesktopBrowser();
            return window->Run(scene, *signals);
        }
        if (options.script) return 1;  // a script asked for the window, and there is none
    }
    std::cerr << "vellora: running headless; stop it with Ctrl+C" << std::endl;
    return vellora::HeadlessFrontEnd(engine).Run(scene, *signals);
}

}  // namespace

int main(int argc, char* argv[]) {
    vellora::Options options;
    try {
        options = vellora::CommandLine::Parse(argc, argv);
    } catch (const vellora::CommandLineError& error) {
        std::cerr << "vellora: " << error.what() << "\nTry 'vellora --help'." << std::endl;
        return 2;
    }
    if (options.help) {
        std::cout << vellora::CommandLine::Usage();
        return 0;
    }
    if (std::string error; !vellora::DataFolders::Prepare(options, error)) {
        std::cerr << "vellora: " << error << std::endl;
        return 1;
    }

    // A script moves the device clock itself and ends when it says so; every other run reads the system clock and
    // stops at SIGINT or SIGTERM, also one that arrives while the game is still starting.
    std::shared_ptr<engine::ManualClock> scriptClock;
    std::optional<vellora::StopSignals> signals;
    if (options.script) {
        scriptClock = vellora::HeadlessFrontEnd::ScriptClock();
    } else {
        signals.emplace();
    }
    std::unique_ptr<vellora::GameServices> services;
    try {
        services = std::make_unique<vellora::GameServices>(vellora::GameServices::Options{
            {options.deviceDir, options.servicesDb, options.configFile}, scriptClock});
    } catch (...) {
        std::cerr << "vellora: the game's services could not start: "
                  << engine::GameCode::Describe(std::current_exception()) << std::endl;
        return 1;
    }

    const std::string scene = options.scene.empty() ? vellora::SceneRegistry::FirstScene() : options.scene;
    if (!services->Engine().Scenes().IsRegistered(scene)) {
        std::cerr << "vellora: there is no scene named " << scene << std::endl;
        return 2;
    }
    const vellora::GameQuit quit(*services);
    try {
        return RunFrontEnd(options, *services, scriptClock, scene, signals);
    } catch (...) {
        // The frame loop goes on after whatever the game's own code throws; what reaches here ends the run, and
        // the player's record and settings are written first.
        std::cerr << "vellora: " << engine::GameCode::Describe(std::current_exception()) << std::endl;
        services->SaveBeforeExit();
        return 1;
    }
}
