/*
 * Mirrors changes of the follower count to the backend's board. OnEnable subscribes to the count,
 * each change is converted to a score, and LeaderboardSetScore sends it once the client is ready.
 * The subscription held in followers_ ties this to the time the component is enabled.
 */
#include "social/leaderboard/LeaderboardScoreManager.h"

#include "core/save/VLPlayerData.h"
#include "core/services/BeamableManager.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/config/Configuration.h"

namespace vellora {

namespace {

void Unhandled(const platform::BackendError& error) {
    engine::Log::Error("Unhandled error setting the leaderboard score: " + error.message);
}

}  // namespace

std::string LeaderboardScoreManager::ConfiguredBoardId() {
    return platform::Configuration::GetString(BoardIdKey, DefaultBoardId);
}

void LeaderboardScoreManager::OnEnable() {
    if (playerData) {
        followers_ = playerData->FollowerAmount.Subscribe(
            [this](std::uint64_t followers) { UpdateLeaderBoardScore(followers); });
    }
}

// Assigning an empty subscription lets go of the old one, which ends the updates.
void LeaderboardScoreManager::OnDisable() { followers_ = {}; }

void LeaderboardScoreManager::UpdateLeaderBoardScore(std::uint64_t followers) {
    // A double holds whole numbers exactly up to 2^53, far above a follower count.
    LeaderboardSetScore(boardId, static_cast<double>(followers));
}

void LeaderboardScoreManager::LeaderboardSetScore(const std::string& board, double score) {
    // The board id and score are captured by value and the component is not, so a submission under
    // way does not depend on it.
    BeamableManager::Instance().Init(
        [board, score] { BeamableManager::Instance().backendClient->SetScore(board, score, {}, Unhandled); },
        Unhandled);
}

}  // namespace vellora
