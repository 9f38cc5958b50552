/*
 * Adds the boost manager, the gallery manager and the reward player to the services node and links
 * them with the VLDisplayImage on the main menu's screen node. The navigation, the level manager
 * and the dialog manager are looked up on the same services node, so they have to be there before
 * Build runs. The upload queue gets its handler last, when the player's links are in place.
 */
#include "scenes/mainmenu/RewardServicesBuilder.h"

#include "core/data/DataFolder.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "posting/gallery/VLGalleryManager.h"
#include "posting/payout/VLBoostManager.h"
#include "posting/payout/VLRewardPlayer.h"
#include "posting/queue/PostQueueManager.h"
#include "posting/reward/VLDisplayImage.h"
#include "progression/levels/VLLevelUpManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/popups/DisplayDialogManager.h"

namespace vellora {

VLRewardPlayer& RewardServicesBuilder::Build(engine::Node& services) {
    engine::Node* screen = services.GetScene()->Find(MainMenuSceneBuilder::ScreenName);
    // Null when the scene has no such node or the node has no VLDisplayImage. The services are
    // built all the same, but the links from the reward screen and the gallery's boostOffer stay
    // unset.
    VLDisplayImage* display = screen ? screen->GetComponent<VLDisplayImage>() : nullptr;

    auto& boost = services.AddComponent<VLBoostManager>();
    boost.Load(DataFolder::Find() / VLBoostManager::DataFile);
    boost.DisplayImage = display;

    auto& gallery = services.AddComponent<VLGalleryManager>();
    gallery.playerData = &GameDataAssets::PlayerData();
    gallery.displayData = &GameDataAssets::DisplayImage();
    gallery.iWNavigationSystem = services.GetComponent<VLNavigationSystem>();
    gallery.premiumCreditAmount = 0;
    // Without a level manager on the node, checkLevel keeps its default.
    if (auto* levels = services.GetComponent<VLLevelUpManager>()) {
        gallery.checkLevel = engine::Guard(*levels, [levels] { levels->CheckLevel(); });
    }

    auto& player = services.AddComponent<VLRewardPlayer>();
    player.displayImageManager = display;
    player.displayImageData = &GameDataAssets::DisplayImage();

    // The links run both ways: boost and player point at the reward screen above, and here it gets
    // the services it calls back.
    if (display) {
        display->BoostManager = &boost;
        display->GalleryManager = &gallery;
        display->displayDialogManager = services.GetComponent<DisplayDialogManager>();
        gallery.boostOffer = engine::Guard(*display, [display] { display->FreeBoost(); });
    }
    // A collected slot is paid out here; the reward screen frees it when it is done.
    PostQueueManager::Instance().SetRewardSlot(player, [&player](const QueuedPost& slot) { return player.RewardPlayer(slot); });
    return player;
}

}  // namespace vellora
