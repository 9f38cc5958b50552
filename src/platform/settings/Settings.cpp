#include "platform/settings/Settings.h"

#include <utility>

#include "platform/settings/MemorySettingsStore.h"

namespace platform {

namespace {
std::shared_ptr<SettingsStore>& Installed() {
    static std::shared_ptr<SettingsStore> store = std::make_shared<MemorySettingsStore>();
    return store;
}
}  // namespace

SettingsStore& Settings::Current() { return *Installed(); }

void Settings::Install(std::shared_ptr<SettingsStore> store) {
    Installed() = store ? std::move(store) : std::make_shared<MemorySettingsStore>();
}

}  // namespace platform
