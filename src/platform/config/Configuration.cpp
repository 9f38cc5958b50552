/*
 * Keeps one JSON object for the whole process behind a mutex and answers typed lookups from it.
 * Load parses a file and passes the result to Set, which swaps the whole object. The getters look
 * a key up under the same lock and return the fallback when it is absent or holds another type.
 */
#include "platform/config/Configuration.h"

#include <mutex>

#include "engine/Log.h"
#include "platform/standinkit/DeviceFile.h"

namespace platform {

namespace {
std::mutex valuesMutex;
nlohmann::json& Values() {
    static nlohmann::json values = nlohmann::json::object();
    return values;
}
// Call with valuesMutex held, and finish with the pointer before unlocking: Set replaces the
// object it points into.
const nlohmann::json* Find(const std::string& key) {
    auto it = Values().find(key);
    return it == Values().end() ? nullptr : &*it;
}
}  // namespace

void Configuration::Load(const std::filesystem::path& file) {
    nlohmann::json loaded = nlohmann::json::object();
    if (auto text = DeviceFile::Read(file)) {
        loaded = nlohmann::json::parse(*text, nullptr, false);
        if (!loaded.is_object()) {
            engine::Log::Error("Configuration file " + file.string() + " is not a JSON object; using defaults");
            loaded = nlohmann::json::object();
        }
    }
    // Load holds no lock here, because Set takes valuesMutex, which is not recursive.
    Set(std::move(loaded));
}

void Configuration::Set(nlohmann::json values) {
    std::lock_guard lock(valuesMutex);
    Values() = values.is_object() ? std::move(values) : nlohmann::json::object();
}

std::string Configuration::GetString(const std::string& key, const std::string& fallback) {
    std::lock_guard lock(valuesMutex);
    const auto* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

std::int64_t Configuration::GetInt(const std::string& key, std::int64_t fallback) {
    std::lock_guard lock(valuesMutex);
    const auto* value = Find(key);
    // Nothing is converted: 5 is accepted, while 5.0 and "5" give the fallback.
    return value && value->is_number_integer() ? value->get<std::int64_t>() : fallback;
}

bool Configuration::GetBool(const std::string& key, bool fallback) {
    std::lock_guard lock(valuesMutex);
    const auto* value = Find(key);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

bool Configuration::Has(const std::string& key) {
    std::lock_guard lock(valuesMutex);
    return Find(key) != nullptr;
}

}  // namespace platform
