/*
 * Converts between a reward type's number and the pair of post kind and tier, and spells the
 * type's name. From divides the number by Tiers, and Type reverses that by searching the same
 * order table, so the two stay inverse as long as both use that table.
 */
#include "progression/rewards/PostReward.h"

#include <array>
#include <cstdint>

namespace vellora {

namespace {

// The reward types count the kinds as meme, food, dress-up, travel; UserPostType as dress-up, meme, travel, food.
constexpr std::array<UserPostType, 4> KindsInRewardOrder{UserPostType::meme, UserPostType::food, UserPostType::dressup,
                                                         UserPostType::travel};
// Must keep the order of KindsInRewardOrder, since both are indexed by value / Tiers.
constexpr std::array<const char*, 4> KindNamesInRewardOrder{"Meme", "Food", "Dressup", "Travel"};

}  // namespace

std::optional<PostReward> PostReward::From(RewardType type) {
    const auto value = static_cast<std::int32_t>(type);
    if (value < 0 || value >= static_cast<std::int32_t>(KindsInRewardOrder.size()) * Tiers) return std::nullopt;
    // 13 gives 13 / 5 = 2, dress-up, and 13 % 5 = 3, so DressupV3.
    return PostReward{KindsInRewardOrder[static_cast<std::size_t>(value / Tiers)], value % Tiers};
}

std::optional<RewardType> PostReward::Type() const {
    if (tier < 0 || tier >= Tiers) return std::nullopt;
    for (std::size_t position = 0; position < KindsInRewardOrder.size(); ++position) {
        if (KindsInRewardOrder[position] == kind) {
            return static_cast<RewardType>(static_cast<int>(position) * Tiers + tier);
        }
    }
    return std::nullopt;
}

std::string PostReward::Name(RewardType type) {
    if (type == RewardType::NoReward) return "NoReward";
    const auto value = static_cast<std::int32_t>(type);
    // NoReward also fails From, so it has to be handled above or it would be spelled "20".
    if (!From(type)) return std::to_string(value);
    return std::string(KindNamesInRewardOrder[static_cast<std::size_t>(value / Tiers)]) + "V" +
           std::to_string(value % Tiers);
}

}  // namespace vellora
