/*
 * Builds the username page by giving a UsernameGenerator its player data, its username and prefix
 * lists from GameDataAssets, and the buttons it works with.
 */
#include "scenes/welcome/panels/UsernameSelectionPanelBuilder.h"

#include "account/gate/WelcomeViews.h"
#include "account/onboarding/UsernameGenerator.h"
#include "engine/Node.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/welcome/panels/AccountFormKit.h"
#include "scenes/welcome/panels/WelcomeViewPage.h"

namespace vellora {

engine::Node& UsernameSelectionPanelBuilder::Build(engine::Node& views) {
    UiFactory::PageParts page = WelcomeViewPage::Build(views, WelcomeViews::UsernameSelectionPanel, "Pick a Username");
    auto& generator = page.node.AddComponent<UsernameGenerator>();
    generator.playerData = &GameDataAssets::PlayerData();
    generator.usernameContainer = &GameDataAssets::Usernames();
    generator.prefixContainer = &GameDataAssets::Prefixes();
    AccountFormKit::Text(page.content, "Hint", "Tap the one you like.");
    AccountFormKit::Choices choices = AccountFormKit::ChoiceList(page.content);
    // ChoiceList makes the buttons and the generator takes them over: the name choices here and
    // the shuffle button next. No click handlers are added in this builder.
    generator.usernameBut = choices.buttons;
    generator.randomBut = choices.shuffle;
    return page.node;
}

}  // namespace vellora
