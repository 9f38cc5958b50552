#pragma once
#include <string>

namespace platform {

// Direction of a currency flow, numbered as the game numbers it.
enum class ResourceFlowType {
    Undefined = 0,
    Source = 1,  // the player gains currency
    Sink = 2,    // the player spends it
};

// The game-analytics SDK.
class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;

    virtual void Initialize() = 0;
    virtual void ResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                               const std::string& itemType, const std::string& itemId) = 0;
};

}  // namespace platform
