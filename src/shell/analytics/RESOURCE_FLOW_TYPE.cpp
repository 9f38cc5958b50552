#include "shell/analytics/RESOURCE_FLOW_TYPE.h"

#include <string>

namespace vellora {

platform::AnalyticsEnumValue ToAnalyticsValue(RESOURCE_FLOW_TYPE flowType) {
    switch (flowType) {
        case RESOURCE_FLOW_TYPE::UNDEFINED: return {0, "UNDEFINED"};
        case RESOURCE_FLOW_TYPE::SOURCE: return {1, "SOURCE"};
        case RESOURCE_FLOW_TYPE::SINK: return {2, "SINK"};
    }
    // A number that names no flow type keeps its number as its text, as an enumeration's text form would.
    const auto number = static_cast<int>(flowType);
    return {number, std::to_string(number)};
}

}  // namespace vellora
