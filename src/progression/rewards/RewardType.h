#pragma once
#include <cstdint>

namespace vellora {

// What a post is paid by: 5 × its kind (Meme 0, Food 1, Dressup 2, Travel 3; not the order of UserPostType) +
// the number of verified comments it drew (tier 0 to 4). Stored and passed as its number.
enum class RewardType : std::int32_t {
    MemeV0 = 0,
    MemeV1,
    MemeV2,
    MemeV3,
    MemeV4,
    FoodV0 = 5,
    FoodV1,
    FoodV2,
    FoodV3,
    FoodV4,
    DressupV0 = 10,
    DressupV1,
    DressupV2,
    DressupV3,
    DressupV4,
    TravelV0 = 15,
    TravelV1,
    TravelV2,
    TravelV3,
    TravelV4,
    NoReward = 20,
};

// The quantity a reward end value is asked for. Silver is coins (the normal currency); Gold a small count of
// 1 or 2 that only MemeV0 and FoodV0 give.
enum class RewardMetas : std::int32_t { Likes = 0, Comments = 1, Followers = 2, Silver = 3, Gold = 4 };

}  // namespace vellora
