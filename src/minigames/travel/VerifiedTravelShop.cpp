/*
 * Sells verified travel uploads and hands them over. A buy click opens a popup with the price, its
 * Buy button starts the purchase, and the payment callback plays the sound, reports the sale and
 * gives the upload. Whether an upload can be given is checked before any payment is requested.
 * That check and the handover are static, so an upload earned elsewhere can take the same path
 * without a shop object.
 */
#include "minigames/travel/VerifiedTravelShop.h"

#include "core/save/VLPlayerData.h"
#include "core/services/Global.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "minigames/travel/TravelPanelManager.h"
#include "platform/audio/AudioManager.h"
#include "platform/views/Views.h"
#include "posting/queue/PostQueueManager.h"
#include "progression/shop/VLShopData.h"
#include "progression/shop/VLShopManager.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/popups/InGameNotificationManager.h"

namespace vellora {

namespace {

engine::Ref<platform::Popup> Template(const char* name) {
    engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup(name);
    if (!popup) engine::Log::Error("Popup not exist!");
    return popup;
}

}  // namespace

bool VerifiedTravelShop::ValidTier(std::int32_t index) {
    if (index >= 0 && index < TierCount) return true;
    engine::Log::Error("No verified travel upload " + std::to_string(index));
    return false;
}

void VerifiedTravelShop::Start() { RefreshPrices(); }

// Tiers count from 0 here but the price table is asked by number of verified comments, so index 0
// asks for 1. The level is read on each call, and missing price tables throw.
std::int32_t VerifiedTravelShop::Price(std::int32_t index) const {
    if (!shopData) throw std::logic_error("The verified shop has no price tables");
    return shopData->GetVerifiedPremiumAmount(index + 1, VLPlayerData::GetPlayerLevel());
}

// Works from the right so that positions still to be visited do not shift: 1234567 becomes
// 1234,567 and then 1,234,567. Three digits or fewer get no comma. The amount is widened to 64
// bits before its sign is turned, as the lowest 32-bit value has no positive counterpart.
std::string VerifiedTravelShop::Grouped(std::int32_t amount) {
    std::string digits = std::to_string(amount < 0 ? -static_cast<std::int64_t>(amount) : amount);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return amount < 0 ? "-" + digits : digits;
}

void VerifiedTravelShop::RefreshPrices() {
    // Start calls this, so a shop without price tables leaves its labels alone here instead of
    // letting Price throw.
    if (!shopData) return;
    for (std::size_t i = 0; i < verifiedText.size(); ++i) {
        if (verifiedText[i]) {
            verifiedText[i]->SetText(std::string(VLShopManager::CoinSpriteTag) + Grouped(Price(static_cast<std::int32_t>(i))));
        }
    }
}

void VerifiedTravelShop::VerifiedUploadBuyClicked(std::int32_t index) {
    if (!ValidTier(index)) return;
    engine::Ref<platform::Popup> popup = Template(BuyPopupName);
    if (!popup) return;
    // The price the purchase will take, at the player's level now.
    popup->SetLabels({Grouped(Price(index))});
    platform::Popup* shown = popup.Get();
    popup->SetButtonActions({engine::Guard(*this,
                                           [this, shown, index] {
                                               PurchaseTravelPhoto(index);
                                               if (shown) shown->Hide();
                                           }),
                             engine::Guard(*shown, [shown] { shown->Hide(); })});
    popup->Show();
}

void VerifiedTravelShop::PurchaseTravelPhoto(std::int32_t index) {
    if (!ValidTier(index)) return;
    // A paid upload with nowhere to go would take the money for nothing.
    if (!CanGiveUpload()) return;
    VLShopManager* shop = VLShopManager::Instance();
    if (!shop) {
        engine::Log::Error("No shop to pay the verified travel upload with");
        return;
    }
    // Relies on the four travel tiers being consecutive: index 2 gives TravelV3, the upload with
    // three verified comments.
    const auto tier = static_cast<RewardType>(static_cast<std::int32_t>(RewardType::TravelV1) + index);
    // What the player receives hangs on the payment callback; code placed after this call would
    // not wait for it.
    shop->BuyWithPremium(Price(index), engine::Guard(*this, [this, index, tier] {
        platform::AudioManager::Current().PlaySound(VLShopManager::PurchaseSound);
        if (QAnalyticsController* analytics = QAnalyticsController::Instance()) {
            analytics->SendEvent(ANALYTICS_EVENTS::TRAVEL_VERIFIED_UPLOAD_PURCHASE,
                                 AnalyticsParameters{{"verifiedCount", index + 1}});
        }
        GiveUpload(tier, navigationSystem.Get(), openMap);
    }));
}

// Loading is checked before the queue, so at most one message shows per call. A missing wait popup
// still answers false: the upload is refused with only a log line.
bool VerifiedTravelShop::CanGiveUpload() {
    if (!Global::isRemoteAssetsLoaded) {
        engine::Ref<platform::Popup> popup = Template(WaitPopupName);
        if (!popup) return false;
        popup->SetLabels({LoadingText, WaitText});
        platform::Popup* shown = popup.Get();
        // Both buttons of the shared warning popup just close it.
        popup->SetButtonActions({engine::Guard(*shown, [shown] { shown->Hide(); }),
                                 engine::Guard(*shown, [shown] { shown->Hide(); })});
        popup->Show();
        return false;
    }
    if (!PostQueueManager::Instance().IsQueueSlotAvailable()) {
        InGameNotificationManager::Instance().ShowPopUp(NoFreeSlotText, TryLaterText, nullptr, true);
        return false;
    }
    return true;
}

void VerifiedTravelShop::GiveUpload(RewardType tier, VLNavigationSystem* navigation,
                                    const std::function<void()>& openMap) {
    if (navigation) navigation->ShowPanel(VLNavigationSystem::PanelType::UploadPanel);
    // The tier is kept before the map opens, and opening the map passes NoReward, which does not
    // overwrite it. A tier outside TravelV1 to TravelV4 is not kept, yet the map still opens.
    TravelPanelManager::KeepVerifiedTier(tier);
    if (openMap) openMap();
}

void VerifiedTravelShop::GoToVerifiedShop() {
    if (navigationSystem) navigationSystem->ShowPanel(VLNavigationSystem::PanelType::ShopPanel);
    // Only the height changes; the content keeps its horizontal position.
    if (contentRect) contentRect->Rect().anchoredPosition.y = verifiedShopYPosition;
}

}  // namespace vellora
