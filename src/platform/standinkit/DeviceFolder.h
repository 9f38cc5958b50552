#pragma once
#include <filesystem>
#include <utility>

#include "engine/ServiceSlot.h"

namespace platform {

// The folder of this device's own files, the app's data folder of a phone: where the game writes files of its
// own making. Empty until the run's device stand-ins install it; a writer then has nowhere to write.
class DeviceFolder : public engine::ServiceSlot<DeviceFolder> {
public:
    DeviceFolder() = default;
    explicit DeviceFolder(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace platform
