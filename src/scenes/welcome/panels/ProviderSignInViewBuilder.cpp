/*
 * Builds a hidden popup and registers a presenter that shows it when a provider sign-in needs an
 * account name. The presenter and the two buttons share one Prompt, which holds the reply still
 * waiting for an answer. "Sign In" sends the typed name, "Cancel" sends an empty optional, and
 * both go through Prompt::Answer.
 */
#include "scenes/welcome/panels/ProviderSignInViewBuilder.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/signin/ProviderAccounts.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/welcome/panels/AccountFormKit.h"

namespace vellora {

namespace {

struct Prompt {
    engine::Ref<engine::Node> node;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::InputField> account;
    platform::ProviderAccounts::Reply reply;

    // Each reply is answered once: it is moved out and the member cleared before the call, so a
    // second tap finds nothing to send. The popup is hidden before the call as well, because the
    // callback may ask for another sign-in and hiding afterwards would close that new prompt.
    void Answer(const std::optional<std::string>& name) {
        auto answer = std::move(reply);
        reply = nullptr;
        if (node) node->SetActive(false);
        if (answer) answer(name);
    }
};

}  // namespace

void ProviderSignInViewBuilder::Build(engine::Node& views) {
    const Theme& look = Theme::Current();
    engine::Node& overlay = UiFactory::Overlay(views, "ProviderSignIn");
    engine::Node& card = UiFactory::PopupCard(overlay, look.popup.sprite, engine::Padding::All(look.popup.padding),
                                              look.spacing.medium);
    auto prompt = std::make_shared<Prompt>();
    prompt->node = &overlay;
    prompt->title = &UiFactory::Label(card.AddChild("Title"), "", TextStyle::Heading, look.popup.titleColor);
    prompt->account = &AccountFormKit::Field(card, "providerAccount", "Account name", false,
                                             platform::ProviderAccounts::MaxAccountBytes);
    engine::Node& buttons = card.AddChild("Buttons");
    UiFactory::Row(buttons, look.spacing.medium);
    // The presenter owns the Prompt; the buttons hold it weakly, so they do not keep it alive once
    // the presenter is replaced.
    std::weak_ptr<Prompt> weak = prompt;
    engine::Button& signIn = AccountFormKit::Primary(buttons, "SignIn", "Sign In");
    engine::Button& cancel = AccountFormKit::Secondary(buttons, "Cancel", "Cancel");
    UiFactory::Flexible(signIn.GetNode(), 1.0f, -1.0f);
    UiFactory::Flexible(cancel.GetNode(), 1.0f, -1.0f);
    signIn.onClick.AddListener([weak] {
        auto shown = weak.lock();
        // A name of only spaces and tabs is ignored and the popup stays open. Any other text is
        // sent as typed, with its outer spaces.
        if (!shown || !shown->account || shown->account->GetText().find_first_not_of(" \t") == std::string::npos) return;
        shown->Answer(shown->account->GetText());
    });
    cancel.onClick.AddListener([weak] {
        if (auto shown = weak.lock()) shown->Answer(std::nullopt);
    });
    overlay.SetActive(false);

    // The view goes with its scene; a sign-in asked for after that is cancelled.
    platform::ProviderAccounts::Current().SetPresenter(
        [prompt](const std::string& providerName, platform::ProviderAccounts::Reply reply) {
            if (!prompt->node) {
                if (reply) reply(std::nullopt);
                return;
            }
            // A new request cancels the one still waiting, so that caller gets an answer too.
            // Answer hides the popup, and it is shown again below.
            if (prompt->reply) prompt->Answer(std::nullopt);
            prompt->reply = std::move(reply);
            if (prompt->title) prompt->title->SetText("Sign in with " + providerName);
            if (prompt->account) prompt->account->SetText("");
            // Views added after this one come later among the siblings, so the popup moves to the
            // end each time it is shown.
            prompt->node->SetAsLastSibling();
            prompt->node->SetActive(true);
        });
}

}  // namespace vellora
