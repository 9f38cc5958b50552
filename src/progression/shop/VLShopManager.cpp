/*
 * Moves coins and money in and out of the player's record and drives the popups around it.
 * Spending checks the balance first and either deducts and runs the callback or opens an offer.
 * Accepting the coin offer leads to BuyCreditWithPremium, which can in turn open the store popup
 * when money is short as well. Store purchases are merely started here; their money arrives later
 * through BuyPremium, called by the store gateway. playerData must be set before any balance is
 * touched, and shopData before a pack is looked up by index.
 */
#include "progression/shop/VLShopManager.h"

#include <stdexcept>
#include <utility>

#include "core/util/Conversion.h"
#include "core/util/LargeNumberHelper.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioManager.h"
#include "platform/store/Store.h"
#include "platform/views/Views.h"
#include "shell/analytics/QAnalyticsController.h"

namespace vellora {

namespace {

constexpr const char* CoinCurrency = "VelloraCoin";
constexpr const char* MoneyCurrency = "VelloraMoney";
constexpr const char* CoinPackItem = "vellora_coin_pack";
// Must agree with the number of money packs VLShopData::Load demands, because each store button
// asks for one of them by number.
constexpr std::size_t StorePacks = 6;
// The top bar rolls both counters up after a purchase.
constexpr float RefreshStartDelay = 0.5f;
constexpr float RefreshEndDelay = 3.0f;

// Without an analytics controller the event is dropped, so purchases do not depend on analytics
// being present.
void Send(ANALYTICS_EVENTS event, std::optional<AnalyticsParameters> parameters = std::nullopt) {
    if (QAnalyticsController* analytics = QAnalyticsController::Instance()) {
        analytics->SendEvent(event, std::move(parameters));
    }
}

std::string Short(std::int32_t number) { return LargeNumberHelper::LargeNumberShortner(number); }

// The popup template `name`, or null after logging that it is missing.
engine::Ref<platform::Popup> Template(const char* name) {
    engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup(name);
    if (!popup) engine::Log::Error("Popup not exist!");
    return popup;
}

// Turns a bad index into an exception that names the kind of pack. The result refers into the
// table itself, so it is valid just as long as the table is not changed.
template <class Pack>
const Pack& PackAt(const std::vector<Pack>& packs, std::int32_t index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= packs.size()) {
        throw std::out_of_range(std::string("no ") + what + " " + std::to_string(index));
    }
    return packs[static_cast<std::size_t>(index)];
}

}  // namespace

void VLShopManager::Awake() {
    // A second component leaves before claiming the instance, so the first one stays registered.
    if (instance && instance.Get() != this) {
        engine::Engine::Current().Destroy(*this);
        return;
    }
    instance = this;
}

void VLShopManager::Start() { RefreshShop(); }

void VLShopManager::OnDestroy() {
    // A duplicate removed in Awake also ends up here, and it must not clear the registration of
    // the one that stays.
    if (instance.Get() == this) instance = nullptr;
}

VLPlayerData& VLShopManager::Player() const {
    if (!playerData) throw std::logic_error("VLShopManager has no player data");
    return *playerData;
}

const VLShopData& VLShopManager::Data() const {
    if (!shopData) throw std::logic_error("VLShopManager has no shop data");
    return *shopData;
}

std::string VLShopManager::PremiumPackName(std::size_t index) { return "Premium Pack " + std::to_string(index + 1); }

// An exact balance is enough: 50 coins pay a price of 50 and leave 0.
bool VLShopManager::CheckCredit(std::int32_t creditRequired) const {
    return Player().NormalCurrency() >= creditRequired;
}

bool VLShopManager::CheckPremium(std::int32_t premiumRequired) const {
    return Player().PremiumCurrency() >= premiumRequired;
}

// With 120 coins, a price of 50 leaves 70 and runs the callback, while a price of 150 changes
// nothing and offers the 30 missing coins.
void VLShopManager::BuyWithCredit(std::int32_t creditAmount, CreditPurchaseDelegate callback) {
    if (!CheckCredit(creditAmount)) {
        ShowNotEnoughCredit(creditAmount);
        return;
    }
    QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE::SINK, CoinCurrency, static_cast<float>(creditAmount),
                                            "ItemUnlocked", "game_item_purchase");
    VLPlayerData& player = Player();
    // The new balance is stored before the callback runs, so the callback sees what is left and
    // may itself spend. An empty callback still pays.
    player.NormalCurrency(player.NormalCurrency() - creditAmount);
    if (callback) callback();
}

void VLShopManager::BuyWithPremium(std::int32_t premiumAmount, PremiumPurchaseDelegate callback) {
    if (!CheckPremium(premiumAmount)) {
        ShowNotEnoughPremiumPopup(premiumAmount);
        return;
    }
    VLPlayerData& player = Player();
    player.PremiumCurrency(player.PremiumCurrency() - premiumAmount);
    if (callback) callback();
}

// Both sides of the exchange happen together after the one check: trading 10 money for 500 coins
// lowers one balance by 10 and raises the other by 500, and the top bar is refreshed once both are
// stored.
bool VLShopManager::BuyCreditWithPremium(std::int32_t creditAmount, std::int32_t premiumAmount) {
    if (!CheckPremium(premiumAmount)) {
        ShowNotEnoughPremiumPopup(premiumAmount);
        return false;
    }
    QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE::SOURCE, CoinCurrency, static_cast<float>(creditAmount),
                                            "purchase", CoinPackItem);
    QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE::SINK, MoneyCurrency, static_cast<float>(premiumAmount),
                                            "purchase", CoinPackItem);
    platform::AudioManager::Current().PlaySound(PurchaseSound);
    VLPlayerData& player = Player();
    player.PremiumCurrency(player.PremiumCurrency() - premiumAmount);
    player.NormalCurrency(player.NormalCurrency() + creditAmount);
    RefreshTopPanel();
    return true;
}

void VLShopManager::ShowNotEnoughCredit(std::int32_t creditRequired) {
    // Expects a balance below the requirement, as BuyWithCredit has established; otherwise the
    // shortfall would be zero or negative.
    const std::int32_t shortfall = creditRequired - Player().NormalCurrency();
    DisplayNotEnoughSilverPanel(shortfall, Conversion::Gold2Silver(shortfall));
}

void VLShopManager::DisplayNotEnoughSilverPanel(std::int32_t creditNeeded, std::int32_t premiumNeeded) {
    engine::Ref<platform::Popup> popup = Template(ExchangePopupName);
    if (!popup) return;
    popup->SetLabels({"Exchange Vellora money with Coin", Short(creditNeeded), Short(premiumNeeded)});
    // The popup holds these actions itself, so they capture it as a plain pointer and are tied to
    // it through Guard.
    platform::Popup* shown = popup.Get();
    // The manager may be gone by the time a button is pressed, which is why the action tests this
    // reference first.
    engine::Ref<VLShopManager> self(this);
    popup->SetButtonActions({
        engine::Guard(*shown,
                      [shown, self, creditNeeded, premiumNeeded] {
                          // The result can be ignored: if money is short, BuyCreditWithPremium has
                          // already opened the store popup, and this popup is hidden either way.
                          if (self) self->BuyCreditWithPremium(creditNeeded, premiumNeeded);
                          shown->Hide();
                      }),
        engine::Guard(*shown, [shown] { shown->Hide(); }),
    });
    popup->Show();
}

void VLShopManager::ShowNotEnoughPremiumPopup(std::int32_t premiumRequired) {
    // With 200 required and 150 held, the label asks for 50 more.
    StoreOffer("You need " + Short(premiumRequired - Player().PremiumCurrency()) + " more money");
}

void VLShopManager::ShowBuyPremiumPopup() { StoreOffer("Buy money and unlock more items!"); }

void VLShopManager::StoreOffer(const std::string& label) {
    engine::Ref<platform::Popup> popup = Template(StorePopupName);
    if (!popup) return;
    popup->SetLabels({label});
    platform::Popup* shown = popup.Get();
    std::vector<platform::Popup::Action> actions;
    // Packs 1 to 6 are bought from the store, which credits them when it reports the purchase; the last button
    // only closes.
    for (std::size_t pack = 0; pack < StorePacks; ++pack) {
        // The index is captured by value, so each button keeps its own pack after the loop has
        // moved on.
        actions.push_back(engine::Guard(*shown, [shown, pack] {
            shown->Hide();
            platform::Store::Current().Purchase(PremiumPackName(pack));
        }));
    }
    actions.push_back(engine::Guard(*shown, [shown] { shown->Hide(); }));
    popup->SetButtonActions(std::move(actions));
    // Reached just when the template exists, so an offer that could not be opened is not reported
    // as visible.
    Send(ANALYTICS_EVENTS::PURCHASE_VELLORA_MONEY_POPUP_VISIBLE);
    popup->Show();
}

void VLShopManager::CreditBuyClicked(std::int32_t index) {
    const VLShopData::CreditPack& pack = PackAt(Data().CreditPacks, index, "coin pack");
    // No balance is checked yet; that happens when the player accepts the exchange.
    DisplayNotEnoughSilverPanel(pack.CreditAmount, pack.PremiumRequired);
}

void VLShopManager::PremiumBuyClicked(std::int32_t index) {
    // Called for its range check alone, so a bad index throws before the store is asked for
    // anything.
    PackAt(Data().PremiumPacks, index, "money pack");
    platform::Store::Current().Purchase(PremiumPackName(static_cast<std::size_t>(index)));
}

void VLShopManager::GoToPremiumShop() { ScrollTo(premiumShopYPosition); }

void VLShopManager::GoToCreditShop() { ScrollTo(creditShopYPosition); }

void VLShopManager::GoToDailyReward() { ScrollTo(dailyrewardYPosition); }

// Both references are optional, and the horizontal position of the content is left as it was.
void VLShopManager::ScrollTo(float y) {
    if (navigationSystem) navigationSystem->ShowPanel(VLNavigationSystem::PanelType::ShopPanel);
    if (contentRect) contentRect->Rect().anchoredPosition.y = y;
}

void VLShopManager::BuyPremium(std::int32_t index, float price, const std::string& productId) {
    // Looked up first, so an index outside the list throws before a popup, an event or a credit. A
    // missing popup template does not stop the credit, since ShowPopUp then simply returns.
    const std::int32_t amount = PackAt(Data().PremiumPacks, index, "money pack").PremiumAmount;
    ShowPopUp(amount);
    QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE::SOURCE, MoneyCurrency, static_cast<float>(amount),
                                            "purchase", productId);
    BuyPremiumWithMoney(amount, price);
}

void VLShopManager::BuyPremiumWithMoney(std::int32_t premiumAmount, float price) {
    // The price is reported and nothing more; the amount credited is premiumAmount.
    Send(ANALYTICS_EVENTS::VELLORA_MONEY_PURCHASE, AnalyticsParameters{{"amount", price}});
    VLPlayerData& player = Player();
    player.PremiumCurrency(player.PremiumCurrency() + premiumAmount);
    RefreshTopPanel();
}

void VLShopManager::ShowPopUp(std::int32_t value) {
    Send(ANALYTICS_EVENTS::IAP_PURCHASE_DONE_POPUP_VISIBLE);
    engine::Ref<platform::Popup> popup = Template(PurchaseDonePopupName);
    if (!popup) return;
    // The amount is written out in full here, where the offers use the shortened form.
    popup->SetLabels({"You recieved " + std::to_string(value) + " Vellora Coin!", std::to_string(value)});
    platform::Popup* shown = popup.Get();
    popup->SetButtonActions({engine::Guard(*shown, [shown] { shown->Hide(); })});
    popup->Show();
}

// Runs once from Start, so later changes to the table do not reach the labels. Packs without a
// label are skipped, and labels beyond the last pack keep their text.
void VLShopManager::RefreshShop() {
    if (!shopData) return;
    const auto& packs = shopData->CreditPacks;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        if (i < moneyAmount.size() && moneyAmount[i]) moneyAmount[i]->SetText(Short(packs[i].CreditAmount));
        if (i < moneyPremiumAmount.size() && moneyPremiumAmount[i]) {
            moneyPremiumAmount[i]->SetText(std::string(CoinSpriteTag) + Short(packs[i].PremiumRequired));
        }
    }
}

void VLShopManager::RefreshTopPanel() {
    // Without a callback the balances have still changed; just the roll-up is left out.
    if (refreshTopPanel) refreshTopPanel(RefreshStartDelay, RefreshEndDelay);
}

}  // namespace vellora
