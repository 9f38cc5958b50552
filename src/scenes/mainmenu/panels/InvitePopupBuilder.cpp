#include "scenes/mainmenu/panels/InvitePopupBuilder.h"

#include <cstddef>
#include <string>

#include "core/services/Global.h"
#include "core/time/DisplayTime.h"
#include "core/time/TimeController.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "minigames/travel/TravelPanelManager.h"
#include "minigames/travel/VerifiedTravelShop.h"
#include "platform/mobile/LocalInviteView.h"
#include "platform/mobile/LocalInviteViewPanel.h"
#include "platform/views/View.h"
#include "platform/views/Views.h"
#include "posting/hub/UploadPanelManager.h"
#include "posting/queue/PostQueueManager.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/popups/InGameNotificationManager.h"
#include "social/invites/InviteManager.h"
#include "social/invites/InvitePopUpManager.h"

namespace vellora {

namespace {

const Theme& Look() { return Theme::Current(); }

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
    bar.SetMaxValue(InvitePopupBuilder::BarMaximum);
    bar.SetWholeNumbers(true);
    bar.SetInteractable(false);
    bar.GetNode().Find("Handle")->SetActive(false);
    manager.progressBar = &bar;
    manager.inviteAmountText =
        &UiFactory::Label(referrals.AddChild("Amount"), "", TextStyle::Body, look.popup.titleColor);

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
        manager.claimTexts[static_cast<std::size_t>(tier)] = claim.Find("Label")->GetComponent<engine::Text>();
    }
    // Between the message and the popup's buttons.
    if (engine::Node* buttons = card.Find("Buttons")) referrals.SetSiblingIndex(buttons->SiblingIndex());
}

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
        button.onClick.AddListener([name = std::string(channel)] {
            if (platform::LocalInviteView* local = platform::LocalInviteViewPanel::Local()) local->Choose(name);
        });
    }
    engine::Button& close = UiFactory::Button(card.AddChild("Close"), ButtonKind::Secondary, "Cancel");
    close.onClick.AddListener([] {
        if (platform::LocalInviteView* local = platform::LocalInviteViewPanel::Local()) local->Dismiss();
    });
    view.SetActive(false);
    panel.view = &view;
}

// A claimed tier's upload, given as a bought one is once paid: the tier is kept and the travel map opens.
bool GrantUpload(RewardType tier) {
    if (!Global::isRemoteAssetsLoaded) {
        InGameNotificationManager::Instance().ShowPopUp(VerifiedTravelShop::LoadingText, VerifiedTravelShop::WaitText,
                                                        nullptr, true);
        return false;
    }
    if (!PostQueueManager::Instance().IsQueueSlotAvailable()) {
        InGameNotificationManager::Instance().ShowPopUp(VerifiedTravelShop::NoFreeSlotText,
                                                        VerifiedTravelShop::TryLaterText, nullptr, true);
        return false;
    }
    VLNavigationSystem* navigation = VLNavigationSystem::Instance();
    if (!navigation) return false;
    navigation->ShowPanel(VLNavigationSystem::PanelType::UploadPanel);
    TravelPanelManager::KeepVerifiedTier(tier);
    platform::View* hub = platform::Views::Current().Find(navigation->Category, "UploadPanel");
    if (UploadPanelManager* manager = hub ? hub->GetNode().GetComponent<UploadPanelManager>() : nullptr) {
        manager->UploadTravel();
    }
    return true;
}

}  // namespace

void InvitePopupBuilder::Build(engine::Node& popups) {
    if (engine::Node* card = popups.Find(std::string(InviteManager::PopupName) + "/Card")) BuildReferrals(*card);
    BuildInviteView(popups);
}

InviteManager& InvitePopupBuilder::BuildManager(engine::Node& services) {
    engine::Node& node = services.AddChild("InviteManager");
    auto& timer = node.AddComponent<TimeController>(InviteManager::TimerId);
    auto& invites = node.AddComponent<InviteManager>();
    invites.TimeManager = &timer;
    invites.refreshTime.days = RefreshDays;
    invites.grantUpload = GrantUpload;
    return invites;
}

}  // namespace vellora
