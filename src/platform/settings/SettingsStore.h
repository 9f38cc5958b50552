#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

namespace platform {

// One stored value: an integer, a real or a text.
using SettingsValue = std::variant<std::int32_t, float, std::string>;

// The per-device key-value store. Keys are exact (case and blanks count); a key holds one value of one kind,
// and a read that names another kind than the stored one returns its default. Values are kept in memory for
// reads; each implementation decides how a write reaches storage. Writes report false when the value was not
// stored, and then leave the previous value in place. Nothing here throws into the game. Main thread only.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    bool SetInt(const std::string& key, std::int32_t value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);
    // Removes every key in one step: afterwards either all are gone or, on failure, all are still there.
    bool DeleteAll();
    // Makes every write so far durable on the device's storage (before a restart or quit).
    bool Flush();

    // Test control: every entry, ordered by key; and refusing the next `count` writes (sets and DeleteAll),
    // as storage that fails would.
    std::map<std::string, SettingsValue> Dump() const;
    void RefuseNextWrites(int count);

    // The store a device has until one is installed: empty, in memory (platform::Settings).
    static std::shared_ptr<SettingsStore> MakeDefault();

protected:
    SettingsStore() = default;
    explicit SettingsStore(std::unordered_map<std::string, SettingsValue> values);

    virtual bool Persist(const std::string& key, const SettingsValue& value) = 0;
    virtual bool PersistDeleteAll() = 0;
    virtual bool FlushToStorage() = 0;

private:
    bool Set(const std::string& key, SettingsValue value);
    bool WriteRefused(const std::string& what);

    std::unordered_map<std::string, SettingsValue> values_;
    int refusedWrites_ = 0;
};

}  // namespace platform
