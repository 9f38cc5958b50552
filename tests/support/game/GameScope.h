#pragma once
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "ServicesScope.h"
#include "TempDir.h"
#include "engine/Engine.h"
#include "scenes/boot/GameServices.h"

namespace testsupport {

// The run's services as the program makes them (scenes/boot/GameServices, the composition root) over a
// temporary data folder ("device/", "services.db", "config.json") on the scope's manual clock. As every scope, it
// leaves nothing behind: the root undoes its steps, then the scope empties every slot.
class GameScope : public ServicesScope {
public:
    // `configuration` is written to the data folder's config.json before the root reads it. Unless it names
    // them, network time asks a port on this machine where nothing answers, so it falls back to the device clock
    // at once.
    explicit GameScope(nlohmann::json configuration = nlohmann::json::object());
    ~GameScope();

    vellora::GameServices& Services() { return *services_; }
    engine::Engine& Engine() { return services_->Engine(); }
    const std::filesystem::path& DataFolder() const { return folder_.Path(); }
    vellora::RunFolders Folders() const;

private:
    TempDir folder_;
    std::unique_ptr<vellora::GameServices> services_;
};

}  // namespace testsupport
