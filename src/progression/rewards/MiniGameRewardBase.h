#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>

#include "posting/records/UserPostType.h"

namespace vellora {

class DataReader;

// One level's row of a reward table: the amount of each kind by verified-comment tier, and the boost factor
// in tenths (15 is × 1.5).
struct MiniGameRewardStruct {
    using Amounts = std::array<int, 5>;

    float RewardMultiplier = 0.0f;
    Amounts DressupRewards{};
    Amounts MemeRewards{};
    Amounts FoodRewards{};
    Amounts TravelRewards{};

    // The amounts of `kind`; null for a kind outside the four.
    const Amounts* ForKind(UserPostType kind) const;
};

// A reward table by level: what a post pays of one thing (coins or followers), by kind and verified-comment
// tier. The data holds a row for every level 1 to 15.
class MiniGameRewardBase {
public:
    static constexpr int Levels = 15;

    std::map<int, MiniGameRewardStruct> baseRewardList;

    // The amount at `level` for `postType` and `verifiedCommentsCount`, boosted by the row's factor (rounded
    // up) when `isBoosted`; none when the level has no row, the kind is not one of the four or the tier is
    // outside 0 to 4.
    std::optional<int> GetReward(int level, UserPostType postType, int verifiedCommentsCount, bool isBoosted) const;
    // `baseRewardAmount` boosted by the factor of the level's row, rounded up; none when the level has no row.
    std::optional<int> GetBoostRewardFromBaseReward(int level, int baseRewardAmount) const;

    // Reads a table from `file` (DataFile::Load): a row for each level 1 to 15, five amounts of 0 or more per
    // kind. Throws DataError naming the file and the entry at fault.
    template <class Table>
    static Table Load(const std::filesystem::path& file) {
        Table table;
        table.baseRewardList = Read(file);
        return table;
    }

private:
    static std::map<int, MiniGameRewardStruct> Read(const std::filesystem::path& file);
    static MiniGameRewardStruct ReadRow(DataReader& row);
};

// Coins a post pays, credited to the normal currency.
class GoldRewardData final : public MiniGameRewardBase {
public:
    static constexpr const char* DataFile = "rewards/GoldRewardData.json";
};

// Followers a post brings.
class FollowersRewardData final : public MiniGameRewardBase {
public:
    static constexpr const char* DataFile = "rewards/FollowersRewardData.json";
};

}  // namespace vellora
