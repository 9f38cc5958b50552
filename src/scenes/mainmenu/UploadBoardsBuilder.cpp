/*
 * Sets up the UploadBoards component on a child of the services node: its reward rings, wait
 * pictures, data, panel parts and the callbacks for tiles and payments. The rings, the navigation
 * and the gallery manager are looked up on the services node, and the upload panel and bottom bar
 * among the registered views, so all of them have to exist before Build runs. The shop and the
 * premium popup are looked up only when a callback needs them.
 */
#include "scenes/mainmenu/UploadBoardsBuilder.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/rings/StackableItemsSystem.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/views/View.h"
#include "platform/views/Views.h"
#include "posting/boards/UploadBoards.h"
#include "posting/boards/VLGalleryImageManager.h"
#include "posting/gallery/VLGalleryManager.h"
#include "posting/hub/UploadPanelManager.h"
#include "progression/premium/VLPremiumRewardManager.h"
#include "progression/shop/VLShopManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/panels/BoardTileBuilder.h"
#include "shell/ads/OpenMediationSO.h"
#include "shell/bars/VLBottomButtons.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;

// The ring's node is found by the name stored in its data, uniquePrefNamingString. Returns null
// when the data, the node or the component is absent.
StackableItemsSystem* Ring(engine::Node& services, const std::shared_ptr<StackableItemsData>& data) {
    engine::Node* node = data ? services.Find(data->uniquePrefNamingString) : nullptr;
    return node ? node->GetComponent<StackableItemsSystem>() : nullptr;
}

// The node of a registered panel view, found by the navigation's category and the panel's entry in
// its name table; null when no such view is registered.
engine::Node* View(const VLNavigationSystem& navigation, PanelType panel) {
    platform::View* view =
        platform::Views::Current().Find(navigation.Category, navigation.PanelName[static_cast<int>(panel)]);
    return view ? &view->GetNode() : nullptr;
}

}  // namespace

UploadBoards& UploadBoardsBuilder::Build(engine::Node& services) {
    engine::Node& node = services.AddChild("UploadBoards");
    node.SetActive(false);  // wired first, then enabled: it listens to the rings from its enable on
    auto& board = node.AddComponent<UploadBoards>();
    VLNavigationSystem* navigation = services.GetComponent<VLNavigationSystem>();
    board.iWNavigationSystem = navigation;
    const RingAssets& rings = GameDataAssets::Rings();
    // The board's names differ from the ring assets' names: gameRewardSystem takes the dressUp
    // ring, questRewardSystem the food ring and verifiedRewardSystem the travel ring.
    board.memeRewardSystem = Ring(services, rings.meme);
    board.gameRewardSystem = Ring(services, rings.dressUp);
    board.questRewardSystem = Ring(services, rings.food);
    board.premiumRewardSystem = Ring(services, rings.premium);
    board.verifiedRewardSystem = Ring(services, rings.travel);
    board.memeWaitSprite = "BoardWaitMeme";
    board.travelWaitSprite = "BoardWaitTravel";
    board.dressupWaitSprite = "BoardWaitDressup";
    board.foodWaitSprite = "BoardWaitFood";
    board.galleryPanelDesignData = &GameDataAssets::BoardDesign();
    board.galleryStorageData = &GameDataAssets::GalleryStorage();
    if (navigation) {
        if (engine::Node* hub = View(*navigation, PanelType::UploadPanel)) {
            board.uploadPanelManager = hub->GetComponent<UploadPanelManager>();
            // The board's content area lies inside the upload panel's view, so this path must
            // match the node names used there.
            board.galleryContentRect = hub->Find("Content/Board");
        }
        if (engine::Node* bar = View(*navigation, PanelType::BottomPanel)) {
            board.bottomButtoms = bar->GetComponent<VLBottomButtons>();
        }
    }
    board.galleryImageObject = [](engine::Node& parent) -> VLGalleryImageManager& {
        VLGalleryImageManager& tile = BoardTileBuilder::Build(parent);
        // Evaluated at each call, so a tile sees the current state of the ads and not the one at
        // the time it was built.
        tile.adsReady = [] { return OpenMediationSO::Instance() && OpenMediationSO::Instance()->IsAdsReady; };
        tile.memeData = &GameDataAssets::Memes().catalogue;
        tile.travelData = &GameDataAssets::Travel().catalogue;
        return tile;
    };
    // When there is no shop, only an error is logged and `paid` is not called, so nothing is
    // handed out without payment.
    board.buyWithPremium = [](std::uint64_t price, std::function<void()> paid) {
        VLShopManager* shop = VLShopManager::Instance();
        if (!shop) {
            engine::Log::Error("Upload boards: no shop to pay with");
            return;
        }
        // The shop takes a signed 32-bit amount, so the price is capped at 2,147,483,647 before
        // the cast. Without the cap, 3,000,000,000 would turn into -1,294,967,296.
        const auto amount = static_cast<std::int32_t>(
            std::min<std::uint64_t>(price, static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())));
        shop->BuyWithPremium(amount, std::move(paid));
    };
    // The premium popup is built with the popups, so it is looked up when the tile is tapped.
    board.startPremiumReward = [] {
        if (VLPremiumRewardManager* premium = VLPremiumRewardManager::Find()) {
            premium->StartPremiumReward();
        } else {
            engine::Log::Error("Upload boards: no premium reward popup");
        }
    };
    // Lets the gallery manager refresh the boards. It is found only if RewardServicesBuilder has
    // already added it to this node.
    if (auto* payout = services.GetComponent<VLGalleryManager>()) {
        payout->refreshGallery = engine::Guard(board, [&board] { board.RefreshGallery(); });
    }
    // Has to stay after all the wiring above, as enabling the node is what starts the board
    // listening to its rings.
    node.SetActive(true);
    return board;
}

}  // namespace vellora
