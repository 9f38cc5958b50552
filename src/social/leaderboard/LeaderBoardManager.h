#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/backend/BackendTypes.h"
#include "social/leaderboard/LeaderboardElement.h"

namespace platform {
class BackendService;
}

namespace vellora {

class VLPlayerData;

// The follower leaderboard's view: the player's own card, a row for each other player among the first 15 and a
// podium of the first three. Everything is loaded again each time the view shows; a board the service does not
// know (status 404) is asked for again after half a second, up to five attempts, and any other failure ends the
// load where it stands. A load started by a later showing replaces one still running.
class LeaderBoardManager : public engine::Component {
public:
    static constexpr int maxRetries = 5;
    static constexpr int BoardSize = 15;
    static constexpr float RetryDelay = 0.5f;
    // The own card's rank while the player is not among the fetched entries.
    static constexpr const char* NoRank = "--";

    // The board's id (configuration "leaderboard.board_id").
    std::string boardId;
    engine::Ref<engine::Node> leaderboardEntries;
    engine::Ref<engine::Node> LeaderboardItemTemplate;
    engine::Ref<engine::Image> userAvatar;
    engine::Ref<engine::Text> usernameText;
    engine::Ref<engine::Text> userLevelText;
    engine::Ref<engine::Text> userFollowersText;
    engine::Ref<engine::Text> userRankText;
    engine::Ref<LeaderboardElement> firstTopPlayer;
    engine::Ref<LeaderboardElement> secondTopPlayer;
    engine::Ref<LeaderboardElement> thirdTopPlayer;
    VLPlayerData* playerData = nullptr;

    void UpdateUserCard();
    void FetchBoard(platform::BackendService& api);
    void HandleBoard(const std::vector<platform::LeaderboardEntry>& board);

protected:
    void OnEnable() override;
    // A load still running when the view goes is dropped.
    void OnDisable() override;

private:
    struct Load {
        std::uint64_t id = 0;
        int attempt = 0;
        std::vector<platform::LeaderboardEntry> board;
        std::size_t next = 0;  // the entry being drawn: the rows first, then the podium
    };

    void Attempt();
    void Failed(const platform::BackendError& error);
    // Draws entry after entry, one at a time.
    void Continue();
    bool Current(std::uint64_t load) const { return load_ && load_->id == load; }

    std::unique_ptr<Load> load_;
    std::uint64_t loads_ = 0;
};

}  // namespace vellora
