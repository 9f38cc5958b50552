#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace vellora {

class VLPlayerData;

// Sends the player's follower count to the follower leaderboard whenever it changes while enabled. A failed
// submission is only logged; the next change sends again.
class LeaderboardScoreManager : public engine::Component {
public:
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
