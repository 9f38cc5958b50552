#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "progression/shop/VLShopData.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace vellora {

// The one place that spends the two currencies: it pays coin (`VLPlayerData.NormalCurrency`) and money
// (`PremiumCurrency`) prices and runs the caller's action only when the payment went through; a short balance
// never goes negative but opens an offer instead (a coin shortfall: exchange money for the missing coins; a
// money shortfall: the money store popup), and the caller's action does not run. Money is only ever bought
// through the platform store: the store popup's packs and the shop's money packs start a store purchase, and
// the store gateway (InAppPurchaserSystem) credits the pack once the store reports it bought.
//
// One component on the main menu's services; the first one is Instance, a further one removes itself.
class VLShopManager : public engine::Component {
public:
    using CreditPurchaseDelegate = std::function<void()>;
    using PremiumPurchaseDelegate = std::function<void()>;

    static constexpr const char* PurchaseSound = "PurchaseSFX";
    static constexpr const char* StorePopupName = "BuyCoinsStorePopUp";
    static constexpr const char* ExchangePopupName = "BuyVelloraMoneyPopUp";
    static constexpr const char* PurchaseDonePopupName = "IAPPopUp";
    // The money in front of every money price.
    static constexpr const char* CoinSpriteTag = "<sprite=\"VelloraCoin\" index=0>";

    static VLShopManager* Instance() { return instance.Get(); }

    engine::Ref<VLPlayerData> playerData;
    const VLShopData* shopData = nullptr;
    // Shows the shop panel for its sections.
    engine::Ref<VLNavigationSystem> navigationSystem;
    // The top bar's roll-up of both counters after a change (start delay, end delay, in seconds); optional.
    std::function<void(float, float)> refreshTopPanel;
    // The shop panel's scrolled content and the heights of its sections in it.
    engine::Ref<engine::Node> contentRect;
    float premiumShopYPosition = 1281.0f;
    float creditShopYPosition = 1892.0f;
    float dailyrewardYPosition = 348.0f;
    // The coin packs' labels, one per pack: the coins and the money price.
    std::vector<engine::Ref<engine::Text>> moneyAmount;
    std::vector<engine::Ref<engine::Text>> moneyPremiumAmount;

    // --- Payments.
    // Pays `creditAmount` coins and runs `callback`; with too few coins opens the exchange offer instead.
    void BuyWithCredit(std::int32_t creditAmount, CreditPurchaseDelegate callback);
    // Pays `premiumAmount` money and runs `callback`; with too little money opens the store popup instead.
    void BuyWithPremium(std::int32_t premiumAmount, PremiumPurchaseDelegate callback);
    bool CheckCredit(std::int32_t creditRequired) const;
    bool CheckPremium(std::int32_t premiumRequired) const;
    // Exchanges `premiumAmount` money for `creditAmount` coins; false (and the store popup) when the money is
    // short.
    bool BuyCreditWithPremium(std::int32_t creditAmount, std::int32_t premiumAmount);

    // --- Offers.
    // The exchange offer for the coins missing to `creditRequired`, priced by Conversion::Gold2Silver.
    void ShowNotEnoughCredit(std::int32_t creditRequired);
    // "BuyVelloraMoneyPopUp": exchange `premiumNeeded` money for `creditNeeded` coins, or close. The purchase
    // that ran into the shortfall is not retried.
    void DisplayNotEnoughSilverPanel(std::int32_t creditNeeded, std::int32_t premiumNeeded);
    // "BuyCoinsStorePopUp" with the money missing to `premiumRequired`, or with the plain offer.
    void ShowNotEnoughPremiumPopup(std::int32_t premiumRequired);
    void ShowBuyPremiumPopup();

    // --- The shop panel's buttons.
    // The exchange offer of coin pack `index`. std::out_of_range for a pack outside the list.
    void CreditBuyClicked(std::int32_t index);
    // Starts the store purchase of money pack `index` ("Premium Pack index+1"). std::out_of_range for a pack
    // outside the list.
    void PremiumBuyClicked(std::int32_t index);
    void GoToPremiumShop();
    void GoToCreditShop();
    void GoToDailyReward();

    // --- Grants of the store gateway.
    // Credits money pack `index`, bought for `price` dollars as product `productId`, and shows what came in.
    // std::out_of_range for a pack outside the list.
    void BuyPremium(std::int32_t index, float price, const std::string& productId);
    void BuyPremiumWithMoney(std::int32_t premiumAmount, float price);
    // "IAPPopUp": the money received.
    void ShowPopUp(std::int32_t value);

    // The store's name of money pack `index` (0-based): "Premium Pack 1" to "Premium Pack 6".
    static std::string PremiumPackName(std::size_t index);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The coin packs' labels.
    void RefreshShop();
    void StoreOffer(const std::string& label);
    void ScrollTo(float y);
    void RefreshTopPanel();
    VLPlayerData& Player() const;
    const VLShopData& Data() const;

    static inline engine::Ref<VLShopManager> instance;
};

}  // namespace vellora
