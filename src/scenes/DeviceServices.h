#pragma once
#include <filesystem>

namespace vellora {

// Puts this device's platform stand-ins in place before the first scene loads: the stored settings in the
// device folder (and, as they are wired into scenes, the other per-device services).
class DeviceServices {
public:
    static void Install(const std::filesystem::path& deviceFolder);
};

}  // namespace vellora
