/*
 * Builds the quest component on its own child of the services node, wires it while that child is
 * inactive and then enables it. The food ring and the gallery are looked up among the services, so
 * both must be there before this runs.
 */
#include "scenes/mainmenu/VLQuestManagerBuilder.h"

#include <memory>

#include "core/rings/StackableItemsSystem.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "posting/gallery/VLGalleryManager.h"
#include "progression/quests/VLQuestManager.h"
#include "scenes/boot/GameDataAssets.h"

namespace vellora {

VLQuestManager& VLQuestManagerBuilder::Build(engine::Node& services) {
    engine::Node& node = services.AddChild(NodeName);
    node.SetActive(false);  // wired first, then enabled: it listens from its enable on
    auto& quests = node.AddComponent<VLQuestManager>();
    quests.questData = std::make_shared<VLQuestData>(GameDataAssets::PlayerData(), GameDataAssets::RewardValues());
    quests.PlayerData = &GameDataAssets::PlayerData();
    const auto& food = GameDataAssets::Rings().food;
    // The ring's node bears its preference name. Without food ring data or such a node,
    // QuestRewardSystem is left as it was.
    if (engine::Node* ring = food ? services.Find(food->uniquePrefNamingString) : nullptr) {
        quests.QuestRewardSystem = ring->GetComponent<StackableItemsSystem>();
    }
    if (auto* gallery = services.GetComponent<VLGalleryManager>()) {
        gallery->questRewarded = engine::Guard(quests, [&quests] { quests.QuestRewarded(); });
    }
    node.SetActive(true);
    return quests;
}

}  // namespace vellora
