/*
 * Runs the dress-up panel from opening to closing. While enabled it listens for the story button,
 * which leads to ShowDressupPanel, for wardrobe selections, which rewrite the cart total, and for
 * player data updates, which rewrite the balances. Opening resets the cart labels, switches the
 * scene and views, and begins the tutorial if it is not complete. The references to other objects
 * are checked before use, so a panel with some of them unset skips those steps.
 */
#include "wardrobe/dressup/VLDressupPanelManager.h"

#include <string>

#include "core/util/LargeNumberHelper.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/settings/Settings.h"
#include "platform/views/Popup.h"
#include "platform/views/Views.h"
#include "progression/shop/VLShopManager.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/bars/VLBottomButtons.h"
#include "shell/tutorial/TutorialController.h"
#include "wardrobe/drawer/VLWardrobePanelManager.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;

// Lets a label be left unset: the text is then simply not written.
void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void VLDressupPanelManager::OnEnable() {
    storyStarted_ = VLBottomButtons::OnStoryButtonPressed.Subscribe(engine::Guard(*this, [this] { ShowDressupPanel(); }));
    // Selecting and deselecting share one callback, because RefreshCart asks for the whole total
    // again instead of adding or subtracting an item's price.
    const auto cart = engine::Guard(*this, [this] { RefreshCart(); });
    itemSelected_ = VLWardrobePanelManager::onWardrobeItemSelected.Subscribe(cart);
    itemDeselected_ = VLWardrobePanelManager::onWardrobeItemDeselected.Subscribe(cart);
    // A payment or an exchange at the checkout changes the balances while the panel shows.
    if (playerData) balances_ = playerData->OnPlayerDataUpdated.Subscribe(engine::Guard(*this, [this] { ShowBalances(); }));
}

// Each handle is replaced by an empty one, so a later OnEnable subscribes afresh with none held
// over.
void VLDressupPanelManager::OnDisable() {
    storyStarted_ = {};
    itemSelected_ = {};
    itemDeselected_ = {};
    balances_ = {};
}

void VLDressupPanelManager::ShowDressupPanel() {
    // The cart reads 0 until the first selection or deselection calls RefreshCart; opening does
    // not ask totalCost.
    Write(cartCreditText, "0");
    Write(cartPremiumText, "0");
    ShowBalances();
    if (gameSceneScriptObject) gameSceneScriptObject->SetActive(true);
    platform::Views& views = platform::Views::Current();
    views.Hide(Category, BottomView, true);
    if (navigationSystem) navigationSystem->ShowPanel(PanelType::DressupPanel);
    if (!VLPlayerData::IsDressupTutorialComplete()) BeginTutorial();
}

void VLDressupPanelManager::ShowBalances() {
    if (!playerData) return;
    Write(creditText, LargeNumberHelper::LargeNumberShortner(static_cast<int>(playerData->PremiumCurrency())));
    Write(premiumText, LargeNumberHelper::LargeNumberShortner(static_cast<int>(playerData->NormalCurrency())));
}

void VLDressupPanelManager::BeginTutorial() {
    auto& settings = platform::Settings::Current();
    // The stored flag limits the analytics event, not the tutorial: the event is sent at the first
    // beginning, while the tutorial below begins at each opening until it is complete. The flag is
    // set even when there is no analytics controller.
    if (settings.GetInt(TutorialBeginKey, 0) == 0) {
        if (QAnalyticsController* analytics = QAnalyticsController::Instance()) {
            analytics->SendEvent(ANALYTICS_EVENTS::DRESS_GAME_TUTORIAL_BEGIN);
        }
        settings.SetInt(TutorialBeginKey, 1);
    }
    const auto& tutorial =
        VLPlayerData::gender() == VLPlayerData::Gender::Male ? dressupMaleTutorial : dressupFemaleTutorial;
    // A tutorial still on screen (the hub's, which led here) gets a moment to finish; then this one takes over.
    TutorialController::BeginWhenFree(*this, tutorial, TutorialRetryDelay);
}

void VLDressupPanelManager::RefreshCart() {
    // Calling an empty std::function would throw, so without a total the label keeps its text.
    if (totalCost) Write(cartCreditText, std::to_string(totalCost()));
}

void VLDressupPanelManager::CloseDressupPanel() {
    if (gameSceneScriptObject) gameSceneScriptObject->SetActive(false);
    platform::Views& views = platform::Views::Current();
    views.Hide(Category, DressupView, true);
    views.Show(Category, BottomView, true);
    if (navigationSystem) navigationSystem->ShowPanel(PanelType::UploadPanel);
}

// Makes the same view changes as CloseDressupPanel but ends on the shop panel instead of the
// upload panel.
void VLDressupPanelManager::OpenShop() {
    platform::Views& views = platform::Views::Current();
    views.Hide(Category, DressupView, true);
    views.Show(Category, BottomView, true);
    if (navigationSystem) navigationSystem->ShowPanel(PanelType::ShopPanel);
}

void VLDressupPanelManager::BuyCoin() {
    if (VLShopManager* shop = VLShopManager::Instance()) shop->ShowBuyPremiumPopup();
}

void VLDressupPanelManager::VelloraMoney() {
    engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup(ExchangeTemplate);
    if (!popup) {
        engine::Log::Error("Popup not exist!");
        return;
    }
    // The two amounts shown are the same constants the first button passes to the shop, 100 coins
    // for 10 money, so offer and exchange cannot differ.
    popup->SetLabels({"Exchange Vellora money with Coin", std::to_string(ExchangeCoins), std::to_string(ExchangeMoney)});
    platform::Popup* shown = popup.Get();
    // The first button makes the exchange and then hides the popup, also when there is no shop;
    // the second only hides it.
    popup->SetButtonActions({engine::Guard(*shown,
                                           [shown] {
                                               if (VLShopManager* shop = VLShopManager::Instance()) {
                                                   shop->BuyCreditWithPremium(ExchangeCoins, ExchangeMoney);
                                               }
                                               shown->Hide();
                                           }),
                             engine::Guard(*shown, [shown] { shown->Hide(); })});
    popup->Show();
}

// Passes each engine::Ref field through the map; a new Ref field needs its own line here.
void VLDressupPanelManager::OnInstantiated(const engine::CloneMap& map) {
    playerData = map.Remap(playerData);
    navigationSystem = map.Remap(navigationSystem);
    gameSceneScriptObject = map.Remap(gameSceneScriptObject);
    creditText = map.Remap(creditText);
    premiumText = map.Remap(premiumText);
    cartCreditText = map.Remap(cartCreditText);
    cartPremiumText = map.Remap(cartPremiumText);
}

}  // namespace vellora
