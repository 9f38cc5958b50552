#include <iostream>
#include <stdexcept>

#include "CommandLine.h"
#include "DataFolders.h"
#include "HeadlessFrontEnd.h"
#include "StopSignals.h"
#include "WindowFrontEnd.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "scenes/DeviceServices.h"
#include "scenes/SceneRegistry.h"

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

    vellora::DeviceServices::Install(options.deviceDir);
    engine::Engine engine;
    engine::Input::Install(engine);
    vellora::SceneRegistry::RegisterAll(engine.Scenes());
    std::string scene = options.scene.empty() ? vellora::SceneRegistry::FirstScene() : options.scene;
    if (!engine.Scenes().IsRegistered(scene)) {
        std::cerr << "vellora: there is no scene named " << scene << std::endl;
        return 2;
    }

    try {
        if (options.script) return vellora::HeadlessFrontEnd(engine).RunScript(scene, *options.script);
        vellora::StopSignals signals;
        if (!options.headless) {
            if (auto window = vellora::WindowFrontEnd::Open(engine)) {
                vellora::DeviceServices::UseDesktopBrowser();
                return window->Run(scene, signals);
            }
            std::cerr << "vellora: running headless; stop it with Ctrl+C" << std::endl;
        }
        return vellora::HeadlessFrontEnd(engine).Run(scene, signals);
    } catch (const std::runtime_error& error) {
        std::cerr << "vellora: " << error.what() << std::endl;
        return 1;
    }
}
