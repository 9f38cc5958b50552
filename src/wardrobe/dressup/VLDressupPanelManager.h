#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/tutorial/Tutorial.h"

namespace vellora {

// The shell of the dress-up game (panel "DressupPanel"): it opens the game when the story popup's start button
// is pressed, shows the balances and the cart total of the unbought items worn, begins the game's tutorial until
// it is complete, and holds the panel's close, shop and currency buttons.
//
// It listens while enabled, so it lives on a node that stays active while the main menu runs.
class VLDressupPanelManager : public engine::Component {
public:
    static constexpr const char* Category = "MainMenu";
    static constexpr const char* DressupView = "DressupPanel";
    static constexpr const char* BottomView = "BottomPanel";
    static constexpr const char* TutorialBeginKey = "DRESS_GAME_TUTORIAL_BEGIN";
    static constexpr const char* ExchangeTemplate = "BuyVelloraMoneyPopUp";
    // The exchange the money button offers: coins for money.
    static constexpr std::int32_t ExchangeCoins = 100;
    static constexpr std::int32_t ExchangeMoney = 10;
    // The wait before the game's tutorial is begun again while another one still plays.
    static constexpr float TutorialRetryDelay = 0.5f;

    // The tutorial begun for a male or a female player at each opening until the first paid checkout.
    std::shared_ptr<const Tutorial> dressupMaleTutorial;
    std::shared_ptr<const Tutorial> dressupFemaleTutorial;
    engine::Ref<VLPlayerData> playerData;
    engine::Ref<VLNavigationSystem> navigationSystem;
    // The cart: the coins the worn unbought items cost (the checkout's arithmetic).
    std::function<std::int32_t()> totalCost;
    // The dress-up scene, switched on and off with the panel.
    engine::Ref<engine::Node> gameSceneScriptObject;
    // The money balance, the coin balance, and the cart totals in coins and in money.
    engine::Ref<engine::Text> creditText;
    engine::Ref<engine::Text> premiumText;
    engine::Ref<engine::Text> cartCreditText;
    engine::Ref<engine::Text> cartPremiumText;

    void ShowDressupPanel();
    void CloseDressupPanel();
    void OpenShop();
    void BuyCoin();
    void VelloraMoney();
    // Writes the cart total of the outfit worn now.
    void RefreshCart();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void ShowBalances();
    void BeginTutorial();

    engine::Subscription storyStarted_;
    engine::Subscription itemSelected_;
    engine::Subscription itemDeselected_;
    engine::Subscription balances_;
};

}  // namespace vellora
