/*
 * Creates the nodes and wiring for the referral invites. Build adds a referral column to the
 * popup's card when that card is found, then adds the device's invite view under the same layer.
 * BuildManager is a separate entry point that creates the InviteManager with its timer and hands
 * it GrantUpload as the callback for claimed tiers. The two share no objects, only InviteManager
 * constants such as TierCount, Thresholds and PopupName. The countdown and amount start blank, and
 * InvitePopUpManager holds pointers to them.
 */
#include "scenes/mainmenu/panels/InvitePopupBuilder.h"

#include <cstddef>
#include <string>

#include "core/time/DisplayTime.h"
#include "core/time/TimeController.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "minigames/travel/VerifiedTravelShop.h"
#include "scenes/mainmenu/panels/VerifiedTravelShopBuilder.h"
#include "platform/mobile/LocalInviteView.h"
#include "platform/mobile/LocalInviteViewPanel.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/invites/InviteManager.h"
#include "social/invites/InvitePopUpManager.h"

namespace vellora {

namespace {

const Theme& Look() { return Theme::Current(); }

// `tier` counts from zero and indexes Thresholds, so it must stay below TierCount. The comments
// follow from it as tier + 1: tier 0 reads "1 verified comment", tier 3 reads "4 verified
// comments".
std::string Reward(int tier) {
    const int comments = tier + 1;
    return std::to_string(InviteManager::Thresholds[static_cast<std::size_t>(tier)]) + " friends: travel photo, " +
           std::to_string(comments) + (comments == 1 ? " verified comment" : " verified comments");
}

void BuildReferrals(engine::Node& card) {
    const Theme& look = Look();
    engine::Node& referrals = card.AddChild("Referrals");
    UiFactory::Column(referrals, look.spacing.small);
    auto& manager = referrals.AddComponent<InvitePopUpManager>();

    engine::Node& countdown = referrals.AddChild("Countdown");
    auto& time = countdown.AddComponent<DisplayTime>();
    time.oneLineTime = true;
    time.timeText = {&UiFactory::Label(countdown, "", TextStyle::Caption, look.card.textColor)};
    manager.displayTime = &time;

    engine::Slider& bar = UiFactory::Slider(referrals.AddChild("Bar"));
    bar.SetMinValue(0.0f);
    // With whole numbers from 0 to 15, a value of 5 fills a third of the bar.
    bar.SetMaxValue(InvitePopupBuilder::BarMaximum);
    bar.SetWholeNumbers(true);
    // The bar only shows progress, so it takes no input and its handle is hidden. The lookup
    // relies on the factory's slider having a child named "Handle".
    bar.SetInteractable(false);
    bar.GetNode().Find("Handle")->SetActive(false);
    manager.progressBar = &bar;
    manager.inviteAmountText =
        &UiFactory::Label(referrals.AddChild("Amount"), "", TextStyle::Body, look.popup.titleColor);

    // The tier index ties everything in a row together: the node's name, the reward text and the
    // slots in claimButtons and claimTexts. A higher TierCount therefore needs longer manager
    // arrays and more Thresholds.
    for (int tier = 0; tier < InviteManager::TierCount; ++tier) {
        engine::Node& row = referrals.AddChild("Tier" + std::to_string(tier));
        UiFactory::Row(row, look.spacing.small).SetChildAlignment(engine::Alignment::MiddleLeft);
        UiFactory::Sized(row, -1.0f, look.ButtonStyle(ButtonKind::Primary).height);
        UiFactory::Icon(row, "Icon", "TravelGameSprite", look.card.iconSize);
        engine::Node& label = row.AddChild("Label");
        UiFactory::Flexible(label, 1.0f, -1.0f);
        UiFactory::Label(label, Reward(tier), TextStyle::Caption, look.card.textColor, engine::TextAlignment::MiddleLeft);
        engine::Node& claim = row.AddChild("Claim");
        UiFactory::Sized(claim, 130.0f, -1.0f);
        engine::Button& button = UiFactory::Button(claim, ButtonKind::Primary, InvitePopUpManager::ClaimLabel);
        manager.claimButtons[static_cast<std::size_t>(tier)] = &button;
        // This "Label" is the one inside the button, not the row's reward label of the same name.
        // It can be looked up only once UiFactory::Button has made it.
        manager.claimTexts[static_cast<std::size_t>(tier)] = claim.Find("Label")->GetComponent<engine::Text>();
    }
    // Between the message and the popup's buttons.
    if (engine::Node* buttons = card.Find("Buttons")) referrals.SetSiblingIndex(buttons->SiblingIndex());
}

// The panel component sits on the host, which stays active, while only the child "InviteView" is
// switched off. Putting both on one node would deactivate the component along with the view.
void BuildInviteView(engine::Node& popups) {
    const Theme& look = Look();
    engine::Node& host = UiFactory::Fill(popups, "InviteViewHost");
    auto& panel = host.AddComponent<platform::LocalInviteViewPanel>();
    engine::Node& view = UiFactory::Overlay(host, "InviteView");
    engine::Node& card = UiFactory::PopupCard(view, look.popup.sprite, engine::Padding::All(look.popup.padding),
                                              look.spacing.medium);
    UiFactory::Label(card.AddChild("Title"), "Invite via", TextStyle::Heading, look.popup.titleColor).SetBold(true);
    engine::Node& channels = card.AddChild("Channels");
    UiFactory::Column(channels, look.spacing.small);
    for (const char* channel : platform::LocalInviteView::Channels) {
        engine::Button& button = UiFactory::Button(channels.AddChild(channel), ButtonKind::Primary, channel);
        // The listener keeps its own copy of the channel name and asks for the local view at the
        // moment of the tap. Without a local view the tap does nothing.
        button.onClick.AddListener([name = std::string(channel)] {
            if (platform::LocalInviteView* local = platform::LocalInviteViewPanel::Local()) local->Choose(name);
        });
    }
    engine::Button& close = UiFactory::Button(card.AddChild("Close"), ButtonKind::Secondary, "Cancel");
    // Cancel does not hide the view here but passes the dismissal to the local view, looked up at
    // the tap as for the channels.
    close.onClick.AddListener([] {
        if (platform::LocalInviteView* local = platform::LocalInviteViewPanel::Local()) local->Dismiss();
    });
    view.SetActive(false);
    panel.view = &view;
}

// A claimed tier's upload, given as a bought one is once paid.
bool GrantUpload(RewardType tier) {
    VLNavigationSystem* navigation = VLNavigationSystem::Instance();
    // False means nothing was given, either for lack of a navigation system or because the shop
    // cannot give an upload now. True means only that GiveUpload was called.
    if (!navigation || !VerifiedTravelShop::CanGiveUpload()) return false;
    // The callback keeps the plain navigation pointer, so the navigation system has to outlive the
    // giving of the upload.
    VerifiedTravelShop::GiveUpload(tier, navigation,
                                   [navigation] { VerifiedTravelShopBuilder::OpenTravelMap(*navigation); });
    return true;
}

}  // namespace

void InvitePopupBuilder::Build(engine::Node& popups) {
    // The popup template must already be in `popups`. If it is not, the referral part is left out
    // silently and the invite view is still built.
    if (engine::Node* card = popups.Find(std::string(InviteManager::PopupName) + "/Card")) BuildReferrals(*card);
    BuildInviteView(popups);
}

InviteManager& InvitePopupBuilder::BuildManager(engine::Node& services) {
    engine::Node& node = services.AddChild("InviteManager");
    auto& timer = node.AddComponent<TimeController>(InviteManager::TimerId);
    auto& invites = node.AddComponent<InviteManager>();
    invites.TimeManager = &timer;
    invites.refreshTime.days = RefreshDays;
    // Passing the grant as a callback lets InviteManager hand out a reward without being tied to
    // the shop and the travel map builder.
    invites.grantUpload = GrantUpload;
    return invites;
}

}  // namespace vellora
