#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// An enumeration value in an event's parameters: services that take numbers get the number, the others its name.
struct AnalyticsEnumValue {
    std::int64_t number = 0;
    std::string name;

    bool operator==(const AnalyticsEnumValue&) const = default;
};

// One parameter value of an analytics event.
using AnalyticsValue =
    std::variant<std::int32_t, std::int64_t, std::uint64_t, float, double, bool, std::string, AnalyticsEnumValue>;

// An event's parameters, in the order the sender added them.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

}  // namespace platform
