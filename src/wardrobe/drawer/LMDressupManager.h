#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "wardrobe/avatar/VLAvatarDressupManager.h"
#include "wardrobe/catalogue/VLGenderSpecificData.h"

namespace vellora {

// Connects the wardrobe drawer to the dress-up game's avatar: a tile's item is worn through it. When the game
// starts it scales the avatar to its frame and dresses it in the blank outfit (setting the starters' bought
// flags).
class LMDressupManager : public engine::Component {
public:
    engine::Ref<const VLGenderSpecificData> GenderSpecificData;
    engine::Ref<VLAvatarDressupManager> AvatarDressupManager;

    // Wears item `itemID` of the player's catalogue on the game's avatar.
    void WearItem(std::int32_t itemID);

    // Debug buttons: set or clear the bought flag of every item of the player's catalogue.
    void PurchaseAll();
    void UnpurchaseAll();

protected:
    void Start() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    VLAvatarDressupManager& Avatar() const;
    void SetAllPurchased(bool purchased);
};

}  // namespace vellora
