#include "scenes/DeviceServices.h"

#include "platform/settings/Settings.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace vellora {

void DeviceServices::Install(const std::filesystem::path& deviceFolder) {
    platform::Settings::Install(platform::SqliteSettingsStore::Open(deviceFolder));
}

}  // namespace vellora
