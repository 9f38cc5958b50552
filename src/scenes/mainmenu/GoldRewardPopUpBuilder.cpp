/*
 * Builds the premium reward popup as a hidden overlay and registers it as a view, so it can be
 * found by category and name. The card holds a picture, a title, a row with the amount, a sentence
 * and the continue button. The manager on the overlay's root receives the parts that change and
 * the game data, and the continue button calls back into it to close the popup.
 */
#include "scenes/mainmenu/GoldRewardPopUpBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "progression/premium/VLPremiumRewardManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {

constexpr float CurrencySize = 48.0f;

}  // namespace

VLPremiumRewardManager& GoldRewardPopUpBuilder::Build(engine::Node& layer) {
    const Theme& look = Theme::Current();
    const Theme::Popup& style = look.popup;
    engine::Node& root = UiFactory::Overlay(layer, VLPremiumRewardManager::ViewName);
    engine::Node& card =
        UiFactory::PopupCard(root, style.sprite, engine::Padding::All(style.padding), look.spacing.medium);
    UiFactory::Icon(card, "Art", "PictureGift", style.artSize);
    UiFactory::Label(card.AddChild("Title"), "Premium Reward", TextStyle::Heading, style.titleColor).SetBold(true);

    auto& manager = root.AddComponent<VLPremiumRewardManager>();
    // The row holds the money icon, the number and the coin icon, in that order; the manager gets
    // both icons along with the number.
    engine::Node& amount = card.AddChild("AmountRow");
    UiFactory::Row(amount, look.spacing.small).SetChildAlignment(engine::Alignment::MiddleCenter);
    manager.premiumCurrencyImage = &UiFactory::Icon(amount, "Money", "IconMoney", CurrencySize);
    engine::Node& number = amount.AddChild("Amount");
    // The fixed width keeps the icons in place while the number changes its length.
    UiFactory::Sized(number, 160.0f, CurrencySize);
    manager.premiumCreditText = &UiFactory::Label(number, "0", TextStyle::Title, style.titleColor);
    manager.premiumCreditText->SetBold(true);
    manager.normalCurrencyImage = &UiFactory::Icon(amount, "Coin", "IconCoin", CurrencySize);
    manager.finalPremiumCreditText =
        &UiFactory::Label(card.AddChild("Sentence"), "", TextStyle::Body, style.messageColor);

    engine::Node& button = card.AddChild("ContinueButton");
    // The group sits on the button's own node, so its alpha covers the background and the label
    // together.
    manager.continueButton = &button.AddComponent<engine::CanvasGroup>();
    UiFactory::Button(button, ButtonKind::Primary, "Continue")
        .onClick.AddListener(engine::Guard(manager, [&manager] { manager.ClosePremiumReward(); }));

    manager.rewardListData = &GameDataAssets::RewardLists();
    manager.playerData = &GameDataAssets::PlayerData();

    // Hidden before it is registered, so the view does not show until it is opened.
    root.SetActive(false);
    platform::Views::Current().Register(VLPremiumRewardManager::Category, VLPremiumRewardManager::ViewName, root);
    return manager;
}

}  // namespace vellora
