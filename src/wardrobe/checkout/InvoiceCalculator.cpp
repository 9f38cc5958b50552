/*
 * Prices the worn items the player does not own, shows them as an invoice and settles it through
 * the shop. CalculateTotalCost has to run before DisplayInvoice, since it fills the lines and the
 * total that the popup and the payment read. DisplayInvoice in turn stores the coin shortfall on
 * which OnPurchaseDone branches: with none the total is paid and Purchased follows, otherwise the
 * missing coins are exchanged for money.
 */
#include "wardrobe/checkout/InvoiceCalculator.h"

#include <algorithm>
#include <stdexcept>

#include "core/util/Conversion.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/audio/AudioManager.h"
#include "progression/shop/VLShopManager.h"
#include "shell/analytics/QAnalyticsController.h"
#include "wardrobe/catalogue/VLWardrobeCreator.h"

namespace vellora {

// Resets the lines and the total only; the shortfall fields keep their values until the next
// DisplayInvoice.
void InvoiceCalculator::ClearAll() {
    _totalCost = 0;
    _invoiceItemList.clear();
}

const VLWardrobeData& InvoiceCalculator::Catalogue() const {
    if (!CommonWardrobeData || !CommonWardrobeData->GenderSpecificData) {
        throw std::logic_error("The invoice has no wardrobe data");
    }
    return CommonWardrobeData->GenderSpecificData->Wardrobe(VLPlayerData::gender());
}

bool InvoiceCalculator::Owns(const VLWardrobeData& catalogue, std::int32_t id) const {
    return catalogue.Item(id).Purchased() || catalogue.IsPurchasedAtStart(id) || catalogue.IsAvailableAtStart(id);
}

bool InvoiceCalculator::CalculateTotalCost() {
    ClearAll();
    VLAvatarDressupManager* avatar = AvatarDressupManager.Get();
    if (!avatar) throw std::logic_error("The invoice has no avatar");
    itemIds = avatar->GetItemIDs();
    const VLWardrobeData& catalogue = Catalogue();
    for (std::int32_t id : itemIds) {
        // Owned items get no line. With two unowned items priced 300 and 450 the total is 750 and
        // the result true; a wholly owned outfit gives no lines and false.
        if (Owns(catalogue, id)) continue;
        const WardrobeItem& item = catalogue.Item(id);
        const std::int32_t price = CommonWardrobeData->GetShopPrice(item);
        _invoiceItemList.push_back({id, VLWardrobeCreator::GetWardrobeOption(item.Type), price});
        _totalCost += price;
    }
    return _totalCost != 0;
}

// For 500 coins with 320 held the result is 180; with 600 held the difference is -100 and the
// result 0.
std::int32_t InvoiceCalculator::AdditionalSilverRequired(std::int32_t silverAmount) const {
    return std::max(0, silverAmount - PlayerData->NormalCurrency());
}

std::int32_t InvoiceCalculator::AdditionalGoldRequired(std::int32_t goldAmount) const {
    return std::max(0, goldAmount - PlayerData->PremiumCurrency());
}

void InvoiceCalculator::DisplayInvoice() {
    if (_totalCost == 0) {
        engine::Log::Error("Total Cost Not Zero and DisplayInvoice Called");
        return;
    }
    // The order matters: the missing coins set the exchange price, and that price sets the missing
    // money. If the exchange costs 3 and the player holds 1, 2 are missing and buyGold is true.
    additionalSilverAmount = AdditionalSilverRequired(_totalCost);
    additionalGoldAmount = 0;
    exchangeGold = Conversion::Gold2Silver(additionalSilverAmount);
    if (additionalSilverAmount > 0) additionalGoldAmount = AdditionalGoldRequired(exchangeGold);
    buyGold = additionalGoldAmount != 0;
    if (SetupInvoice* setup = setupInvoice.Get()) {
        setup->SetupView(_invoiceItemList, _totalCost, PlayerData->NormalCurrency(), PlayerData->PremiumCurrency(),
                         engine::Guard(*this, [this] { OnPurchaseDone(); }), additionalSilverAmount, exchangeGold,
                         buyGold);
    }
    platform::AudioManager::Current().PlaySound(VLShopManager::PurchaseSound);
}

void InvoiceCalculator::OnPurchaseDone() {
    VLShopManager* shop = VLShopManager::Instance();
    if (!shop) {
        engine::Log::Error("The invoice cannot be paid: there is no shop");
        return;
    }
    // Tests the shortfall stored when the invoice was shown; the balance is not read again here.
    if (additionalSilverAmount == 0) {
        // Nothing of it happens unless the coins were paid: a payment the shop turns down (the balance fell
        // since the invoice was shown) leaves the items unbought and the photo untaken.
        shop->BuyWithCredit(_totalCost, engine::Guard(*this, [this] { Purchased(); }));
        return;
    }
    // The popup's pay button has already hidden it, so the invoice is rebuilt and shown again.
    // That also recomputes the shortfall from the new balance, and once it is 0 the next press
    // pays.
    if (shop->BuyCreditWithPremium(additionalSilverAmount, exchangeGold)) {
        CalculateTotalCost();
        DisplayInvoice();
    }
}

void InvoiceCalculator::Purchased() {
    const VLWardrobeData& catalogue = Catalogue();
    QAnalyticsController* analytics = QAnalyticsController::Instance();
    for (const InvoiceItem& line : _invoiceItemList) {
        catalogue.PurchaseWithID(line.Id);
        if (analytics) {
            analytics->SendEvent(ANALYTICS_EVENTS::WARDROBE_ITEM_PURCHASED,
                                 platform::AnalyticsParameters{{"id", line.Id}});
        }
    }
    // Setting the flag keeps later purchases from sending the tutorial events again; it is set
    // even without analytics.
    if (!VLPlayerData::IsDressupTutorialComplete()) {
        if (analytics) {
            analytics->SendEvent(ANALYTICS_EVENTS::DRESS_GAME_TUTORIAL_COMPLETE);
            analytics->SendEvent(ANALYTICS_EVENTS::TUTORIAL_COMPLETE);
        }
        VLPlayerData::IsDressupTutorialComplete(true);
    }
    SetupInvoice::CloseOpenPopups();
    if (pressCamera) pressCamera();
}

}  // namespace vellora
