/*
 * Looks up post rewards in a table keyed by level, boosts them, and builds that table from a data
 * file. Read checks each row as it arrives and then looks for absent levels, so a table it returns
 * has one row for every level. The lookups still give an empty optional for whatever they can't
 * find and leave the fallback to the caller. Both boosted lookups share one helper, so they round
 * alike.
 */
#include "progression/rewards/MiniGameRewardBase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/data/DataFile.h"

namespace vellora {

namespace {

// Rounded up after the factor, in single precision: a multiplier of 15 makes 7 into 11 (10.5).
int Boost(float rewardMultiplier, int amount) {
    return static_cast<int>(std::ceil(rewardMultiplier * static_cast<float>(amount) / 10.0f));
}

}  // namespace

const MiniGameRewardStruct::Amounts* MiniGameRewardStruct::ForKind(UserPostType kind) const {
    switch (kind) {
        case UserPostType::dressup: return &DressupRewards;
        case UserPostType::meme: return &MemeRewards;
        case UserPostType::travel: return &TravelRewards;
        case UserPostType::food: return &FoodRewards;
    }
    // Reached only by a number cast to the enum that matches no case; GetReward turns the null
    // into an empty result.
    return nullptr;
}

std::optional<int> MiniGameRewardBase::GetReward(int level, UserPostType postType, int verifiedCommentsCount,
                                                 bool isBoosted) const {
    const auto row = baseRewardList.find(level);
    if (row == baseRewardList.end()) return std::nullopt;
    const MiniGameRewardStruct::Amounts* amounts = row->second.ForKind(postType);
    // The tier is checked on both sides before the unsigned cast below, where -1 would become a
    // huge index. With five amounts, 4 is the last tier that passes.
    if (!amounts || verifiedCommentsCount < 0 || verifiedCommentsCount >= static_cast<int>(amounts->size())) {
        return std::nullopt;
    }
    const int value = (*amounts)[static_cast<std::size_t>(verifiedCommentsCount)];
    return isBoosted ? Boost(row->second.RewardMultiplier, value) : value;
}

// Needs no kind or tier, because the caller brings the amount and the row supplies only the
// factor.
std::optional<int> MiniGameRewardBase::GetBoostRewardFromBaseReward(int level, int baseRewardAmount) const {
    const auto row = baseRewardList.find(level);
    if (row == baseRewardList.end()) return std::nullopt;
    return Boost(row->second.RewardMultiplier, baseRewardAmount);
}

MiniGameRewardStruct MiniGameRewardBase::ReadRow(DataReader& row) {
    const auto amounts = [&row](const char* key) {
        // The bounds 5, 5 hold the list to exactly five amounts. The copy below depends on that,
        // since it writes into a five-element array without checking the length.
        const auto read = row.Array(
            key, [](DataReader& amount) { return amount.AsInt(0); }, 5, 5);
        MiniGameRewardStruct::Amounts byTier{};
        std::copy(read.begin(), read.end(), byTier.begin());
        return byTier;
    };
    MiniGameRewardStruct result;
    result.RewardMultiplier = row.Float("RewardMultiplier", 0.0f);
    result.DressupRewards = amounts("DressupRewards");
    result.MemeRewards = amounts("MemeRewards");
    result.FoodRewards = amounts("FoodRewards");
    result.TravelRewards = amounts("TravelRewards");
    return result;
}

std::map<int, MiniGameRewardStruct> MiniGameRewardBase::Read(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        std::map<int, MiniGameRewardStruct> rows;
        root.Array("baseRewardList", [&rows](DataReader& row) {
            const int level = row.Int("level", 1, Levels);
            // emplace leaves an existing level untouched and reports false, so a repeated level is
            // an error instead of silently replacing the first row. ReadRow runs first, so a fault
            // inside the repeated row is reported before the repetition.
            if (!rows.emplace(level, ReadRow(row)).second) {
                row.Fail("level", "level " + std::to_string(level) + " has a row already");
            }
            // The list made of these return values is dropped; the rows are collected through the
            // capture.
            return level;
        });
        // Range and repetition are settled by now, so only gaps remain: 14 valid rows still fail
        // here.
        for (int level = 1; level <= Levels; ++level) {
            if (!rows.contains(level)) root.Fail("baseRewardList", "no row for level " + std::to_string(level));
        }
        return rows;
    });
}

}  // namespace vellora
