#pragma once
#include "platform/settings/SettingsStore.h"

namespace platform {

// A store that keeps its values only as long as it lives: the store before a device's is installed, the
// fallback when a device's database cannot be opened at all, and the store of tests.
class MemorySettingsStore : public SettingsStore {
public:
    MemorySettingsStore() = default;

protected:
    bool Persist(const std::string& key, const SettingsValue& value) override;
    bool PersistDeleteAll() override;
    bool FlushToStorage() override;
};

}  // namespace platform
