/*
 * Serves reads from an in-memory map and passes writes to the derived store's hooks. The typed
 * setters meet in Set, which asks WriteRefused, then Persist, and changes the map only after both
 * let the write pass; DeleteAll keeps the same order. Flush goes straight to its hook, so
 * simulated refusals don't touch it.
 */
#include "platform/settings/SettingsStore.h"

#include <utility>

#include "engine/Log.h"

namespace platform {

namespace {
template <class T>
T Read(const std::unordered_map<std::string, SettingsValue>& values, const std::string& key, T defaultValue) {
    auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    // The kind must match exactly, with no conversion: a key holding the integer 3 gives GetFloat
    // its default, not 3.0.
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return defaultValue;
}
}  // namespace

SettingsStore::SettingsStore(std::unordered_map<std::string, SettingsValue> values) : values_(std::move(values)) {}

std::int32_t SettingsStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return Read(values_, key, defaultValue);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return Read(values_, key, defaultValue);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Read(values_, key, defaultValue);
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }

bool SettingsStore::SetInt(const std::string& key, std::int32_t value) { return Set(key, value); }

bool SettingsStore::SetFloat(const std::string& key, float value) { return Set(key, value); }

bool SettingsStore::SetString(const std::string& key, const std::string& value) { return Set(key, value); }

bool SettingsStore::Set(const std::string& key, SettingsValue value) {
    if (WriteRefused("write of \"" + key + "\"")) return false;
    if (!Persist(key, value)) return false;
    // Comes after Persist, so a failed write leaves the old value readable; moving any earlier
    // would hand Persist a moved-from value.
    values_.insert_or_assign(key, std::move(value));
    return true;
}

bool SettingsStore::DeleteAll() {
    if (WriteRefused("delete-all")) return false;
    if (!PersistDeleteAll()) return false;
    values_.clear();
    return true;
}

bool SettingsStore::Flush() { return FlushToStorage(); }

std::map<std::string, SettingsValue> SettingsStore::Dump() const { return {values_.begin(), values_.end()}; }

void SettingsStore::RefuseNextWrites(int count) { refusedWrites_ = count; }

bool SettingsStore::WriteRefused(const std::string& what) {
    // Counts down one per attempted write: after RefuseNextWrites(2) the third goes through, and
    // zero or a negative count refuses none.
    if (refusedWrites_ <= 0) return false;
    --refusedWrites_;
    engine::Log::Error("Settings: the store refused the " + what);
    return true;
}

}  // namespace platform
