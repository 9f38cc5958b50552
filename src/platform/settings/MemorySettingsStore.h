#pragma once
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/settings/SettingsStore.h"

namespace platform {

// A store that keeps its values only as long as it lives: the store before a device's is installed, the
// fallback when a device's database cannot be opened at all or cannot be written (then starting with the values
// it holds), and the store of tests.
class MemorySettingsStore : public SettingsStore {
public:
    MemorySettingsStore() = default;
    explicit MemorySettingsStore(std::unordered_map<std::string, SettingsValue> values)
        : SettingsStore(std::move(values)) {}

protected:
    bool Persist(const std::string& key, const SettingsValue& value) override;
    bool PersistDeleteAll() override;
    bool FlushToStorage() override;
};

}  // namespace platform
