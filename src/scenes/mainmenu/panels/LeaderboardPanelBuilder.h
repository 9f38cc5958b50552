#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class LeaderBoardManager;
class VLNavigationSystem;

// The follower leaderboard page: the player's "UserCard" (avatar, name, level, followers, rank), the "Podium"
// of the first three ("First", "Second", "Third") and the "Entries" list of ranked players, each row a copy of
// the hidden "RowTemplate" whose tap opens the player's profile.
class LeaderboardPanelBuilder {
public:
    static constexpr const char* Title = "Leaderboard";
    static constexpr float RowHeight = 72.0f;
    static constexpr float ListHeight = 520.0f;

    static LeaderBoardManager& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
};

}  // namespace vellora
