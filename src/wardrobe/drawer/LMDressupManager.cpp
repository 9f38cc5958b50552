/*
 * Passes the drawer's choice of item on to the dress-up avatar, prepares that avatar at the start
 * and writes bought flags in bulk. The references are checked when used, so a missing one throws
 * std::logic_error at that call.
 */
#include "wardrobe/drawer/LMDressupManager.h"

#include <stdexcept>

#include "core/save/VLPlayerData.h"

namespace vellora {

void LMDressupManager::Start() {
    VLAvatarDressupManager& avatar = Avatar();
    avatar.ScaleAvatar();
    avatar.SetBlank();
}

// A reference added to this class needs its own line here to go through the clone map.
void LMDressupManager::OnInstantiated(const engine::CloneMap& map) {
    GenderSpecificData = map.Remap(GenderSpecificData);
    AvatarDressupManager = map.Remap(AvatarDressupManager);
}

void LMDressupManager::WearItem(std::int32_t itemID) { Avatar().SetItem(itemID); }

void LMDressupManager::PurchaseAll() { SetAllPurchased(true); }

void LMDressupManager::UnpurchaseAll() { SetAllPurchased(false); }

VLAvatarDressupManager& LMDressupManager::Avatar() const {
    VLAvatarDressupManager* avatar = AvatarDressupManager.Get();
    if (!avatar) throw std::logic_error("LMDressupManager has no avatar");
    return *avatar;
}

void LMDressupManager::SetAllPurchased(bool purchased) {
    const VLGenderSpecificData* data = GenderSpecificData.Get();
    if (!data) throw std::logic_error("LMDressupManager has no gender data");
    // The stored key carries no gender, so this also changes the flag of equal ids in the other
    // catalogue.
    for (const WardrobeItem& item : data->Wardrobe(VLPlayerData::gender()).WardrobeList) item.Purchased(purchased);
}

}  // namespace vellora
