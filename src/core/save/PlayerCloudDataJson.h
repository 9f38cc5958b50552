#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/save/PlayerCloudData.h"

namespace vellora {

// The record as JSON, as the developer tools log it: one member per field, by name, in declaration order;
// absent texts and collections as null; lists and arrays as arrays; best shots and pending achievements as
// objects of their fields; the date dictionary as an object keyed by the decimal id, each date-time as ISO 8601
// text of its own kind ("2025-01-31T08:15:00.25Z" for UTC, with the local offset for local time, without a suffix
// for neither).
class PlayerCloudDataJson {
public:
    static nlohmann::ordered_json ToJson(const PlayerCloudData& record);
    // The JSON text, indented by four spaces when `pretty`.
    static std::string Print(const PlayerCloudData& record, bool pretty);

    struct Parsed {
        std::optional<PlayerCloudData> record;  // absent when the text is not such a record
        std::string error;
    };
    // Reads JSON text of the form above; every field must be present, with a value its type can hold.
    static Parsed Parse(std::string_view text);
};

}  // namespace vellora
