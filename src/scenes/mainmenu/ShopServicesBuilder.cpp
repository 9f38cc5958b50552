/*
 * Puts the shop manager and the purchaser on the services node and connects them to the player's
 * data, the shop panel and the purchase sheet. The node must already be in a scene, since the
 * panel and the popup layer are found through it.
 */
#include "scenes/mainmenu/ShopServicesBuilder.h"

#include "core/data/DataFolder.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/SpriteAtlas.h"
#include "progression/shop/InAppPurchaserSystem.h"
#include "progression/shop/VLShopManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "scenes/mainmenu/StoreSheetBuilder.h"
#include "scenes/mainmenu/panels/ShopPanelBuilder.h"
#include "shell/bars/VLTopPanel.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

VLShopManager& ShopServicesBuilder::Build(engine::Node& services) {
    engine::Scene& scene = *services.GetScene();
    // The picture in front of every money price.
    engine::SpriteAtlas::Register("VelloraCoin", {(DataFolder::Find() / MoneyPictureFile).string()});

    auto& shop = services.AddComponent<VLShopManager>();
    shop.playerData = &GameDataAssets::PlayerData();
    shop.shopData = &GameDataAssets::Shop();
    shop.navigationSystem = services.GetComponent<VLNavigationSystem>();
    shop.refreshTopPanel = [](float startDelay, float endDelay) {
        // The top bar is looked up on each call, so it may be built after the shop, and a refresh
        // without one does nothing.
        if (VLTopPanel* top = VLTopPanel::Instance()) top->RefreshPanel(startDelay, endDelay);
    };
    ShopPanelBuilder::Connect(shop, scene);
    services.AddComponent<InAppPurchaserSystem>().shopManager = &shop;
    // Without a popup layer the shop is still built, just with no purchase sheet.
    if (engine::Node* popups = scene.Find(MainMenuSceneBuilder::PopupsName)) StoreSheetBuilder::Build(*popups);
    return shop;
}

}  // namespace vellora
