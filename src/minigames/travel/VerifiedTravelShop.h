#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "progression/rewards/RewardType.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace vellora {

class VLNavigationSystem;
class VLShopData;

// The shop's verified section: a travel upload paid in money that arrives with one to four verified comments.
// Its price grows with the player's level; once paid, the travel map opens and the tier is kept until the
// travel post is queued.
class VerifiedTravelShop : public engine::Component {
public:
    static constexpr const char* BuyPopupName = "BuyTravelGamePopUp";
    static constexpr const char* WaitPopupName = "WarningMessagePopUp";
    static constexpr const char* LoadingText = "Please Wait, Game Data is Loading";
    static constexpr const char* WaitText = "Wait";
    static constexpr const char* NoFreeSlotText = "You Don't have any free upload slot!";
    static constexpr const char* TryLaterText = "Try Later";
    static constexpr int TierCount = 4;

    const VLShopData* shopData = nullptr;
    engine::Ref<VLNavigationSystem> navigationSystem;
    // One price label per tier.
    std::array<engine::Ref<engine::Text>, TierCount> verifiedText;
    // The shop panel's scrolled content and the height of this section in it.
    engine::Ref<engine::Node> contentRect;
    float verifiedShopYPosition = 600.0f;
    // Opens the travel map as the upload hub opens it.
    std::function<void()> openMap;

    // The money a tier (0 to 3 for one to four verified comments) costs at the player's level now.
    std::int32_t Price(std::int32_t index) const;
    // "BuyTravelGamePopUp" with the price it will charge: Buy pays (PurchaseTravelPhoto), the other button
    // closes. A tier outside 0 to 3 is logged and offers nothing.
    void VerifiedUploadBuyClicked(std::int32_t index);
    // Pays tier `index` and opens the map keeping the tier. Nothing is charged while the game data loads
    // (a wait popup instead) or while no upload slot is free (a warning instead).
    void PurchaseTravelPhoto(std::int32_t index);
    void GoToVerifiedShop();

    // Whether a verified travel upload, bought or earned, can be given now; when not, the player is told why
    // (a wait popup while the game data loads, a warning while no upload slot is free).
    static bool CanGiveUpload();
    // Gives a verified travel upload of `tier`: the upload hub shows, the tier is kept for the queue and the map
    // opens (`openMap`).
    static void GiveUpload(RewardType tier, VLNavigationSystem* navigation, const std::function<void()>& openMap);
    // The price labels, at the player's level now.
    void RefreshPrices();

    // `amount` with thousands separated by commas: 1234 gives "1,234".
    static std::string Grouped(std::int32_t amount);

protected:
    void Start() override;

private:
    static bool ValidTier(std::int32_t index);
};

}  // namespace vellora
