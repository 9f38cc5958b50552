#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The application configuration of the remote-configuration service: key-value settings read with the
// caller's default for a key that is absent or of another kind.
class AppConfig {
public:
    AppConfig() = default;
    // `values` is a JSON object of settings; anything else makes an empty configuration.
    explicit AppConfig(nlohmann::json values);

    // A whole number that fits 32 bits; otherwise `defaultValue`.
    int GetInt(const std::string& key, int defaultValue) const;
    // The setting as JSON text: a text setting is taken as the JSON text it holds, any other setting is written
    // out as JSON.
    std::string GetJson(const std::string& key, const std::string& defaultValue) const;

private:
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace platform
