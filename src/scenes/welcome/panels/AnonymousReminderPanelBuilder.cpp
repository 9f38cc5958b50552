/*
 * Builds the page that warns guests about keeping progress on one device and offers to continue or
 * sign up. The view's AnonymousReminderPanelManager gets the texts, picture, loading node and
 * buttons, and both button taps go to it. The builder also reaches back to the login view and
 * gives its form a pointer to this manager, so the login view has to be built first.
 */
#include "scenes/welcome/panels/AnonymousReminderPanelBuilder.h"

#include "account/gate/WelcomeViews.h"
#include "account/signin/AnonymousReminderPanelManager.h"
#include "account/signin/UserLogin.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/welcome/panels/AccountFormKit.h"
#include "scenes/welcome/panels/WelcomeViewPage.h"

namespace vellora {

engine::Node& AnonymousReminderPanelBuilder::Build(engine::Node& views) {
    const Theme& look = Theme::Current();
    UiFactory::PageParts page = WelcomeViewPage::Build(views, WelcomeViews::AnonymousReminderPanel, "Playing as Guest");
    auto& reminder = page.node.AddComponent<AnonymousReminderPanelManager>();
    reminder.playerData = &GameDataAssets::PlayerData();
    engine::Node& card = UiFactory::Card(page.content, "Card");
    reminder.topText = &UiFactory::Label(card.AddChild("TopText"), "Your progress is kept on this device only",
                                         TextStyle::Heading, look.card.titleColor);
    reminder.imageObject = &card.AddChild("Picture");
    UiFactory::Sized(*reminder.imageObject, -1.0f, look.panel.emptySize);
    // The picture is added without a sprite name and takes its image from the art file instead.
    UiFactory::Picture(*reminder.imageObject, "").SetArtFile("account/guest.svg");
    reminder.loadingObject = &card.AddChild("Loading");
    UiFactory::Label(*reminder.loadingObject, "Loading…", TextStyle::Body, look.card.textColor);
    // Built hidden, so the page opens with the picture and without the loading text.
    reminder.loadingObject->SetActive(false);
    AccountFormKit::Text(card, "Message", "Sign up to keep your profile on every device.");

    engine::Node& stop = card.AddChild("DontShowAgain");
    UiFactory::Row(stop, look.spacing.medium);
    engine::Node& label = stop.AddChild("Label");
    // The label takes the free width of the row, which pushes the switch to the far end.
    UiFactory::Flexible(label, 1.0f, -1.0f);
    UiFactory::Label(label, "Don't show this again", TextStyle::Body, look.card.titleColor,
                     engine::TextAlignment::MiddleLeft);
    // The handler is static and uses nothing from this page, so unlike the button listeners below
    // it captures no manager and needs no guard. The switch's state is passed on unchanged.
    UiFactory::ToggleSwitch(stop.AddChild("Switch"))
        .onValueChanged.AddListener([](bool on) { AnonymousReminderPanelManager::ToggleAnonymousLoginWarning(on); });

    engine::Button& guest = AccountFormKit::Primary(page.content, "ContinueAsGuest", "Continue as Guest");
    guest.onClick.AddListener(engine::Guard(reminder, [&reminder] { reminder.ContinueAsAnonymous(); }));
    engine::Button& signup = AccountFormKit::Secondary(page.content, "SignUp", "Sign Up");
    signup.onClick.AddListener(engine::Guard(reminder, [&reminder] { reminder.Signup(); }));
    // The manager holds the same two buttons whose taps it handles, in the order guest, then
    // sign-up.
    reminder.buttons = {&guest, &signup};

    // The sign-in view, built before, goes in as a guest through this view's loading state.
    if (engine::Node* login = views.Find(WelcomeViews::LoginPanel)) {
        // If the login view or its UserLogin is absent, the link is skipped and the page still
        // works by its own buttons.
        if (auto* form = login->GetComponent<UserLogin>()) form->anonymousReminderPanel = &reminder;
    }
    return page.node;
}

}  // namespace vellora
