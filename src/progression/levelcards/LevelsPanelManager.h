#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "wardrobe/catalogue/VLGenderSpecificData.h"
#include "wardrobe/catalogue/WardrobeItem.h"

namespace vellora {

class LevelsDetailCardManager;
class VLPlayerData;

// The level screen: the previous, current and next level's cards, each with the clothing of the player's gender
// that unlocks at that level, in catalogue order. Level 1 has no previous card and the top level no next one.
class LevelsPanelManager : public engine::Component {
public:
    static constexpr const char* Category = "MainMenu";
    static constexpr const char* ViewName = "LevelDetailsPanel";
    static constexpr std::int32_t TestingLevel = 3;
    static constexpr std::int32_t TopLevel = 15;

    // Shows the testing level whatever the player's.
    bool testing = false;
    const VLGenderSpecificData* genderSpecificData = nullptr;
    engine::Ref<VLPlayerData> playerData;
    engine::Ref<LevelsDetailCardManager> previousLevelCard;
    engine::Ref<LevelsDetailCardManager> currentLevelCard;
    engine::Ref<LevelsDetailCardManager> nextLevelCard;

    const std::vector<WardrobeItem>& PreviousLevelItems() const { return previousLevelItems; }
    const std::vector<WardrobeItem>& CurrentLevelItems() const { return currentLevelItems; }
    const std::vector<WardrobeItem>& NextLevelItems() const { return nextLevelItems; }

    // The cards of the stored level (one outside the levels reads as the nearest).
    void RefreshPanel();
    void RefreshAll(std::int32_t level);
    // The close button: back to the home panel and its bottom bar.
    void CloseLevelsPanel();

protected:
    // The cards follow the stored level each time the screen shows.
    void OnEnable() override;

private:
    std::vector<WardrobeItem> previousLevelItems;
    std::vector<WardrobeItem> currentLevelItems;
    std::vector<WardrobeItem> nextLevelItems;
};

}  // namespace vellora
