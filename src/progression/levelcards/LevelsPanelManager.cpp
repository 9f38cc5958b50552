/*
 * Sorts the catalogue of the player's gender into three lists by unlock level and hands each list
 * to its card. Showing the screen runs the whole path again: the level is read and bounded, the
 * lists are emptied and refilled, and the cards are redrawn. Closing swaps this view for the
 * profile panel and the bottom bar.
 */
#include "progression/levelcards/LevelsPanelManager.h"

#include <algorithm>

#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "platform/views/Views.h"
#include "progression/levelcards/LevelsDetailCardManager.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

void ShowCard(const engine::Ref<LevelsDetailCardManager>& card, bool shown) {
    if (card) card->GetNode().SetActive(shown);
}

}  // namespace

void LevelsPanelManager::OnEnable() { RefreshPanel(); }

void LevelsPanelManager::RefreshPanel() {
    const std::int32_t stored = playerData ? playerData->PlayerLastLevel() : 1;
    // A stored 0 becomes 1 and a stored 20 becomes 15; the testing level skips the clamp.
    RefreshAll(testing ? TestingLevel : std::clamp(stored, 1, TopLevel));
}

void LevelsPanelManager::RefreshAll(std::int32_t level) {
    previousLevelItems.clear();
    currentLevelItems.clear();
    nextLevelItems.clear();
    if (genderSpecificData) {
        for (const WardrobeItem& item : genderSpecificData->Wardrobe(VLPlayerData::gender()).WardrobeList) {
            // At level 5, items of levels 4, 6 and 5 go to the previous, next and current list. At
            // level 1 the first test keeps items of level 0 out.
            if (level != 1 && item.AvailableLevel == level - 1) {
                previousLevelItems.push_back(item);
            } else if (item.AvailableLevel == level + 1) {
                nextLevelItems.push_back(item);
            } else if (item.AvailableLevel == level) {
                currentLevelItems.push_back(item);
            }
        }
    }
    ShowCard(previousLevelCard, level > 1);
    ShowCard(nextLevelCard, level < TopLevel);
    if (previousLevelCard) previousLevelCard->SetCard(previousLevelItems, level - 1);
    if (currentLevelCard) currentLevelCard->SetCard(currentLevelItems, level);
    if (nextLevelCard) nextLevelCard->SetCard(nextLevelItems, level + 1);
}

void LevelsPanelManager::CloseLevelsPanel() {
    platform::Views& views = platform::Views::Current();
    views.Hide(Category, ViewName, true);
    if (VLNavigationSystem* navigation = VLNavigationSystem::Instance()) {
        navigation->ShowPanel(VLNavigationSystem::PanelType::ProfilePanel);
    }
    views.Show(Category, "BottomPanel");
}

}  // namespace vellora
