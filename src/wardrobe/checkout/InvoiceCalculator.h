#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "wardrobe/avatar/VLAvatarDressupManager.h"
#include "wardrobe/catalogue/LMCommonWardrobeData.h"
#include "wardrobe/checkout/SetupInvoice.h"

namespace vellora {

// The dress-up game's checkout: the worn items the player does not own, with their shop prices, make an
// invoice; paying buys them all and lets the game take its photo. When coins are short the invoice offers to
// exchange money for the missing coins first, and shows itself again once the exchange went through.
//
// An item counts as owned, and so is never charged, when it is bought or on either start list of its
// catalogue: exactly the items the wardrobe drawer does not offer for sale. Payments go through the shop
// (VLShopManager::Instance()).
class InvoiceCalculator : public engine::Component {
public:
    using InvoiceItem = SetupInvoice::InvoiceItem;

    engine::Ref<VLPlayerData> PlayerData;
    // The game's avatar, whose worn items are invoiced.
    engine::Ref<VLAvatarDressupManager> AvatarDressupManager;
    // The catalogues and their shop prices.
    const LMCommonWardrobeData* CommonWardrobeData = nullptr;
    engine::Ref<SetupInvoice> setupInvoice;
    // The game's camera press; run once the invoiced items are paid, when nothing is left to buy.
    std::function<void()> pressCamera;

    // Money still missing after the exchange price is known, the money price of the coin shortfall, and the
    // coin shortfall ("gold" is money, "silver" coins).
    std::int32_t additionalGoldAmount = 0;
    std::int32_t exchangeGold = 0;
    std::int32_t additionalSilverAmount = 0;
    bool buyGold = false;

    // Rebuilds the invoice from the worn outfit; true when it costs anything.
    bool CalculateTotalCost();
    // Shows the invoice popup for the current invoice (logged, nothing shown, for an invoice of 0).
    void DisplayInvoice();
    // The invoice's pay action: pays and buys everything, then presses the camera; with a coin shortfall
    // exchanges it first and shows the invoice again.
    void OnPurchaseDone();

    // The coins / money missing to `silverAmount` / `goldAmount`; never negative.
    std::int32_t AdditionalSilverRequired(std::int32_t silverAmount) const;
    std::int32_t AdditionalGoldRequired(std::int32_t goldAmount) const;
    std::int32_t TotalCostOfInvoice() const { return _totalCost; }
    const std::vector<InvoiceItem>& Lines() const { return _invoiceItemList; }
    void ClearAll();

private:
    // Buys every invoiced item, then finishes the tutorial (once), closes the invoice and presses the camera.
    void Purchased();
    const VLWardrobeData& Catalogue() const;
    bool Owns(const VLWardrobeData& catalogue, std::int32_t id) const;

    std::vector<std::int32_t> itemIds;
    std::int32_t _totalCost = 0;
    std::vector<InvoiceItem> _invoiceItemList;
};

}  // namespace vellora
