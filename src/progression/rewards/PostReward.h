#pragma once
#include <optional>
#include <string>

#include "posting/records/UserPostType.h"
#include "progression/rewards/RewardType.h"

namespace vellora {

// A reward type taken apart: the kind of post it pays and its verified-comment tier.
struct PostReward {
    static constexpr int Tiers = 5;

    UserPostType kind = UserPostType::dressup;
    int tier = 0;

    // The kind and tier of `type`; none for NoReward and for numbers outside the twenty post rewards.
    static std::optional<PostReward> From(RewardType type);
    // The reward type of this kind and tier; none for a kind outside the four or a tier outside 0 to 4.
    std::optional<RewardType> Type() const;
    // The type's name as the reward tables and analytics spell it: "MemeV0" to "TravelV4", "NoReward"; the number
    // itself for a value that names no type.
    static std::string Name(RewardType type);

    bool operator==(const PostReward&) const = default;
};

}  // namespace vellora
