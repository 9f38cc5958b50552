#pragma once
#include <memory>

#include "platform/settings/SettingsStore.h"

namespace platform {

// The current device's store, for every reader and writer of stored settings.
class Settings {
public:
    // The installed store; until one is installed (and after installing nullptr), an empty in-memory store.
    // The reference is good until the next Install.
    static SettingsStore& Current();
    static void Install(std::shared_ptr<SettingsStore> store);
};

}  // namespace platform
