/*
 * Turns NEW_RESOURCE_EVENT into a typed resource call on the game-analytics SDK and ignores other
 * events. SendEvent looks up five parameters by name, converts each to the type the call takes,
 * and sends only when all five succeed. The helpers report a missing or unsuitable value as null
 * or an empty optional, so one test before the call covers both cases.
 */
#include "shell/analytics/QGameAnalyticsManager.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Log.h"

namespace vellora {

namespace {

// Returns the first match, or null. The pointer leads into the caller's list and must not outlive
// it.
const AnalyticsValue* Find(const AnalyticsParameters& parameters, const std::string& key) {
    for (const auto& [name, value] : parameters) {
        if (name == key) return &value;
    }
    return nullptr;
}

// Takes an enumeration value or a signed integer: {1, "SOURCE"} and a plain 1 both give flow type
// 1, while 3, -1 or a text give nothing.
std::optional<platform::ResourceFlowType> FlowTypeOf(const AnalyticsValue& value) {
    std::optional<std::int64_t> number;
    if (const auto* enumeration = std::get_if<platform::AnalyticsEnumValue>(&value)) number = enumeration->number;
    if (const auto* small = std::get_if<std::int32_t>(&value)) number = *small;
    if (const auto* large = std::get_if<std::int64_t>(&value)) number = *large;
    // The range is tested before the cast, which would otherwise accept a number that names no
    // flow type.
    if (!number || *number < 0 || *number > 2) return std::nullopt;
    return static_cast<platform::ResourceFlowType>(*number);
}

std::optional<float> AmountOf(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::optional<float> {
            using T = std::decay_t<decltype(v)>;
            // In C++ bool counts as arithmetic, so it is excluded by name; otherwise true would
            // pass as an amount of 1.
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
                // Large whole numbers are rounded to the nearest float: 16777217 becomes 16777216.
                return static_cast<float>(v);
            } else {
                return std::nullopt;
            }
        },
        value);
}

}  // namespace

QGameAnalyticsManager::QGameAnalyticsManager(std::shared_ptr<platform::GameAnalytics> sdk) : sdk_(std::move(sdk)) {}

void QGameAnalyticsManager::Init() { sdk_->Initialize(); }

void QGameAnalyticsManager::SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) {
    if (event != ANALYTICS_EVENTS::NEW_RESOURCE_EVENT) return;
    // A null map is read as an empty one, so it ends in the warning below.
    const AnalyticsParameters none;
    const AnalyticsParameters& map = parameters ? *parameters : none;
    const AnalyticsValue* flowType = Find(map, "flowType");
    const AnalyticsValue* amount = Find(map, "amount");
    const auto* currency = Find(map, "currency");
    const auto* itemType = Find(map, "itemType");
    const auto* itemId = Find(map, "itemId");

    const std::optional<platform::ResourceFlowType> flow = flowType ? FlowTypeOf(*flowType) : std::nullopt;
    const std::optional<float> value = amount ? AmountOf(*amount) : std::nullopt;
    const auto* currencyText = currency ? std::get_if<std::string>(currency) : nullptr;
    const auto* itemTypeText = itemType ? std::get_if<std::string>(itemType) : nullptr;
    const auto* itemIdText = itemId ? std::get_if<std::string>(itemId) : nullptr;
    if (!flow || !value || !currencyText || !itemTypeText || !itemIdText) {
        engine::Log::Warning(
            "[QAnalytics]: resource event not sent to game analytics: it needs \"flowType\" (0 to 2), \"currency\", "
            "\"amount\" (a number), \"itemType\" and \"itemId\" (texts)");
        return;
    }
    sdk_->ResourceEvent(*flow, *currencyText, *value, *itemTypeText, *itemIdText);
}

}  // namespace vellora
