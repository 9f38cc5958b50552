#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace vellora {

class VLPlayerData;

// The statistics screen's three tabs: leaderboard, achievements and best shots. It opens on the leaderboard
// each time it is fully shown; achievements are not yet open; best shots only once three posts fill them.
class StatsPanelManager : public engine::Component {
public:
    static constexpr const char* Category = "MainMenu";
    static constexpr const char* LeaderboardView = "LeaderboardPanel";
    static constexpr const char* AchievementsView = "AchievementsPanel";
    static constexpr const char* BestShotView = "BestShotPanel";
    static constexpr const char* NoBestShotsText = "You need to post at least 3 posts\n to view best shots!";
    static constexpr const char* GoBackText = "Go Back";

    engine::Ref<VLPlayerData> playerData;
    engine::Ref<engine::Node> leaderboardSelected;
    engine::Ref<engine::Node> achievementsSelected;
    engine::Ref<engine::Node> bestShotSelected;

    void OnPanelVisible(float visibility);
    void ShowLeaderboardPanel();
    void ShowAchievementsPanel();
    void ShowBestShotsPanel();

    // Three best shots, none of them an empty slot.
    bool HasBestShots() const;
    // The record holds the three best shots, none of them empty: only then is there a podium to show.
    static bool HasAllBestShots(const VLPlayerData& playerData);

private:
    void Select(const engine::Ref<engine::Node>& tab);
};

}  // namespace vellora
