#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/settings/SettingsStore.h"

namespace platform {

// The device's stored settings: one SQLite database file in the device folder. Every write is a transaction of
// its own in write-ahead-log mode, so a value is kept once the call returns, and a crash in the middle of a write
// leaves the database as it was before or after it. Writes do not wait for the disk; Flush does (before a
// restart or quit). All values are read into memory at open, so reads never touch the database.
class SqliteSettingsStore : public SettingsStore {
public:
    static constexpr const char* FileName = "settings.db";

    // Opens or creates DEVICE/settings.db. A database SQLite reports as damaged (or that is not this store's) is
    // set aside with its log files ("settings.db.damaged-1", "-2", ...; platform::DeviceFile), with a logged
    // error, and replaced by an empty one. When the database merely cannot be used (the folder cannot be made,
    // the file stays locked by another program, no file can be opened, a folder stands where a file of it
    // should), the file is left alone, the error is logged once and the settings of this run live in memory
    // only. A database that can be read but not written gives its values to such a store, said once at start.
    // Never throws.
    static std::shared_ptr<SettingsStore> Open(const std::filesystem::path& deviceFolder);

    ~SqliteSettingsStore() override;

protected:
    bool Persist(const std::string& key, const SettingsValue& value) override;
    bool PersistDeleteAll() override;
    bool FlushToStorage() override;

private:
    struct Database;

    SqliteSettingsStore(std::unique_ptr<Database> database, std::unordered_map<std::string, SettingsValue> values);

    std::unique_ptr<Database> database_;
};

}  // namespace platform
