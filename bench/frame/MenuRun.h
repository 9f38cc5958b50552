#pragma once
// The main menu as the game runs it, for the frame benchmarks: the composition root's services on a device
// folder of its own (removed afterwards), drawn off screen at 540 x 960.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/services/Global.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "scenes/boot/GameServices.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"

namespace benchframe {

struct MenuRun {
    std::filesystem::path folder;
    std::unique_ptr<vellora::GameServices> services;
    engine::Renderer* renderer = nullptr;

    explicit MenuRun(const std::string& name)
        : folder(std::filesystem::temp_directory_path() / ("vellora-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
        services = std::make_unique<vellora::GameServices>(vellora::GameServices::Options{
            {folder / "device", folder / "services.db", folder / "config.json"}, nullptr});
        auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
        renderer = offscreen.get();
        services->Engine().SetRenderStage(std::move(offscreen));
        services->Engine().Scenes().LoadScene(vellora::MainMenuSceneBuilder::SceneName);
    }
    MenuRun(const MenuRun&) = delete;
    MenuRun& operator=(const MenuRun&) = delete;
    ~MenuRun() {
        services.reset();
        vellora::Global::isRemoteAssetsLoaded = false;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) services->Engine().Step(1.0f / 60.0f);
    }
};

}  // namespace benchframe
