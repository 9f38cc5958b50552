#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The configuration file of a player's data folder: values the original built into the client (salts, keys,
// host names, tokens). Every reader names the original's value as its default, so a missing file or key
// changes nothing. Values are never logged.
class Configuration {
public:
    // Reads a JSON object from `file`; a missing file is an empty configuration, one that cannot be read (a
    // folder in its place) or is no JSON object is logged (without its contents) and treated as empty.
    static void Load(const std::filesystem::path& file);
    // Replaces the whole configuration (tests).
    static void Set(nlohmann::json values);

    static std::string GetString(const std::string& key, const std::string& fallback);
    static std::int64_t GetInt(const std::string& key, std::int64_t fallback);
    static bool GetBool(const std::string& key, bool fallback);
    // Whether the key is there, whatever its value.
    static bool Has(const std::string& key);
};

}  // namespace platform
