/*
 * Overwrites values in the player's data for testing and logs the outcome, or prints the data as
 * JSON. Printing takes the data from PlayerRecord::Current(), while the changes go through
 * playerData. A level or follower count out of range is logged as an error and leaves the data as
 * it was.
 */
#include "core/devtools/GameTesting.h"

#include <string>

#include "core/save/PlayerCloudDataJson.h"
#include "core/save/PlayerRecord.h"
#include "engine/Log.h"

namespace vellora {

void GameTesting::PrintCloudData(bool prettyPrint) {
    engine::Log::Debug(PlayerCloudDataJson::Print(PlayerRecord::Current().Data(), prettyPrint));
}

void GameTesting::ChangeUserLevel(int level) {
    if (level > LevelCount) {
        engine::Log::Error("Vellora Doesn't support level over: " + std::to_string(LevelCount));
        return;
    }
    // Also keeps the table index below from going negative: level 2 is the first to read the
    // table, at index 0.
    if (level < 1) {
        engine::Log::Error("Vellora Doesn't support level under: 1");
        return;
    }
    // Level L begins at the threshold before index L - 1 (level 1 at none); one past the threshold at index
    // L - 1 would already give level L + 1.
    const std::uint64_t threshold =
        level == 1 ? 0 : static_cast<std::uint64_t>(VLPlayerData::followersRequired[level - 2]);
    playerData->PlayerLastLevel(level);
    // Level and followers are set together so that they agree. Level 3 stores followersRequired[1]
    // + 1, and level 1 stores 1.
    playerData->follower(threshold + 1);
    engine::Log::Debug("[GAME DEBUG] Changed player level to " + std::to_string(level) + " and followers to " +
                       std::to_string(playerData->follower()));
}

void GameTesting::UpdateFollowersCount(std::int64_t followers) {
    if (followers < 0) {
        engine::Log::Error("Vellora Doesn't support a follower count under 0: " + std::to_string(followers));
        return;
    }
    // The cast relies on the check above: -1 would become the largest 64-bit count.
    playerData->follower(static_cast<std::uint64_t>(followers));
    engine::Log::Debug("[GAME DEBUG] Changed player followers count to " + std::to_string(playerData->follower()));
}

void GameTesting::UpdateCreditCount(int creditCount) {
    playerData->NormalCurrency(creditCount);
    engine::Log::Debug("[GAME DEBUG] Changed player credit count to " + std::to_string(playerData->NormalCurrency()));
}

void GameTesting::UpdatePremiumCreditCount(int creditCount) {
    playerData->PremiumCurrency(creditCount);
    engine::Log::Debug("[GAME DEBUG] Changed player credit count to " +
                       std::to_string(playerData->PremiumCurrency()));
}

}  // namespace vellora
