#pragma once
#include "platform/analytics/AnalyticsValue.h"

namespace vellora {

// Direction of a currency flow in a resource event.
enum class RESOURCE_FLOW_TYPE : int {
    UNDEFINED = 0,
    SOURCE = 1,  // the player gains currency
    SINK = 2,    // the player spends it
};

// A flow type as a parameter value: its number for the services that take numbers, its name for the others.
platform::AnalyticsEnumValue ToAnalyticsValue(RESOURCE_FLOW_TYPE flowType);

}  // namespace vellora
