#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Event.h"

namespace vellora {

class VLPlayerData;

// Sends the player's follower count to the follower leaderboard whenever it changes while enabled. A failed
// submission is only logged; the next change sends again.
class LeaderboardScoreManager : public engine::Component {
public:
    static constexpr const char* BoardIdKey = "leaderboard.board_id";
    static constexpr const char* DefaultBoardId = "followers";
    // The board id the configuration names.
    static std::string ConfiguredBoardId();

    // Given at construction: a component placed in a running scene is enabled as it is added.
    explicit LeaderboardScoreManager(VLPlayerData* data = nullptr, std::string board = {})
        : playerData(data), boardId(std::move(board)) {}

    VLPlayerData* playerData = nullptr;
    // The board's id (configuration "leaderboard.board_id").
    std::string boardId;

    void UpdateLeaderBoardScore(std::uint64_t followers);
    // Waits for the backend client, then sets the score; nobody waits for it.
    void LeaderboardSetScore(const std::string& board, double score);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription followers_;
};

}  // namespace vellora
