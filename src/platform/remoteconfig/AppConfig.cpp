/*
 * Looks settings up in one JSON object and gives back the caller's default instead of throwing
 * when a key is absent or its number does not fit.
 */
#include "platform/remoteconfig/AppConfig.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace platform {

AppConfig::AppConfig(nlohmann::json values) {
    if (values.is_object()) values_ = std::move(values);
}

int AppConfig::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return defaultValue;
    // The library's parser stores whole numbers without a minus sign as unsigned, so both kinds
    // get their own range check: 3000000000 gives the default, not a wrapped negative.
    if (it->is_number_unsigned()) {
        auto value = it->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value)
                                                                                     : defaultValue;
    }
    auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(value);
}

std::string AppConfig::GetJson(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->is_string()) return it->get<std::string>();
    // Bytes that are not valid UTF-8 are replaced, because dump would throw on them by default.
    return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
