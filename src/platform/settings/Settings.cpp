/*
 * Supplies the default store: each call makes a new, empty in-memory one.
 */
#include "platform/settings/Settings.h"

#include "platform/settings/MemorySettingsStore.h"

namespace platform {

std::shared_ptr<SettingsStore> SettingsStore::MakeDefault() { return std::make_shared<MemorySettingsStore>(); }

}  // namespace platform
