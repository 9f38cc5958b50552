/*
 * Adds the level-up component to the services node and wires it to the shared player and gender
 * data, the level-pack view it builds there and the rating system it finds there.
 */
#include "scenes/mainmenu/VLLevelUpManagerBuilder.h"

#include "engine/Node.h"
#include "progression/levels/VLLevelUpManager.h"
#include "progression/stats/VLProfileManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/LevelPackViewBuilder.h"
#include "shell/settings/RatingSystem.h"

namespace vellora {

VLLevelUpManager& VLLevelUpManagerBuilder::Build(engine::Node& services) {
    auto& levels = services.AddComponent<VLLevelUpManager>();
    levels.PlayerData = &GameDataAssets::PlayerData();
    levels.genderData = &GameDataAssets::GenderData();
    levels.levelPackManager = &LevelPackViewBuilder::Build(services);
    levels.ratingSystem = services.GetComponent<RatingSystem>();
    // Looks the header up at each call, so it may be built after this or be absent.
    levels.refreshProfile = [] {
        if (VLProfileManager* header = VLProfileManager::Instance()) header->Refresh();
    };
    return levels;
}

}  // namespace vellora
