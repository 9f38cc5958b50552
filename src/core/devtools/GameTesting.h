#pragma once
#include <cstdint>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace vellora {

// Developer buttons on the player's numbers: level (with the followers that give it), followers, coins and
// premium currency, and the saved record printed to the log. Each change goes through the player data, so the
// screens and the next save see it as any other.
class GameTesting : public engine::Component {
public:
    // Levels run from 1 to the number of follower thresholds.
    static constexpr int LevelCount = static_cast<int>(VLPlayerData::followersRequired.size());

    engine::Ref<VLPlayerData> playerData;

    // Logs the saved record as JSON, indented when asked.
    void PrintCloudData(bool prettyPrint);
    // A level outside 1 to LevelCount is logged as an error and changes nothing. Otherwise the level is stored
    // and the followers are set one past the least that give that level, so the level the followers give agrees.
    void ChangeUserLevel(int level);
    // A count under 0 is logged as an error and changes nothing.
    void UpdateFollowersCount(std::int64_t followers);
    void UpdateCreditCount(int creditCount);
    void UpdatePremiumCreditCount(int creditCount);
};

}  // namespace vellora
