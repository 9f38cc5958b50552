#pragma once
#include "engine/ServiceSlot.h"
#include "platform/settings/SettingsStore.h"

namespace platform {

// The current device's store, for every reader and writer of stored settings: until one is installed (and
// after a Reset), an empty in-memory store.
using Settings = engine::ServiceSlot<SettingsStore>;

}  // namespace platform
