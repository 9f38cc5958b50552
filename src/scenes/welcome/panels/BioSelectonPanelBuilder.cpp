/*
 * Builds the onboarding page for choosing a bio and connects it with the pages before it.
 * BioGenerator owns the choice buttons and the shuffle, while DisplayData shows the chosen
 * username and bio in a profile card. The page also completes the links of the genre view, which
 * was built before either generator existed.
 */
#include "scenes/welcome/panels/BioSelectonPanelBuilder.h"

#include "account/gate/AuthenticationHelper.h"
#include "account/gate/WelcomeViews.h"
#include "account/onboarding/BioGenerator.h"
#include "account/onboarding/UsernameGenerator.h"
#include "account/onboardingpanels/DisplayData.h"
#include "account/onboardingpanels/SelectGenre.h"
#include "engine/Node.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/welcome/panels/AccountFormKit.h"
#include "scenes/welcome/panels/WelcomeViewPage.h"

namespace vellora {

engine::Node& BioSelectonPanelBuilder::Build(engine::Node& views) {
    const Theme& look = Theme::Current();
    UiFactory::PageParts page = WelcomeViewPage::Build(views, WelcomeViews::BioSelectonPanel, "Pick a Bio");
    auto& generator = page.node.AddComponent<BioGenerator>();
    generator.playerData = &GameDataAssets::PlayerData();
    generator.bioContainer = &GameDataAssets::Bios();
    // The final onboarding step is supplied as a callback, so the generator itself holds no
    // reference to the sign-in code.
    generator.completeOnboarding = [](VLPlayerData& playerData) {
        AuthenticationHelper::CompleteOnboardingProcess(playerData, false);
    };

    // The profile as it will read: the chosen username, and the bio once chosen.
    engine::Node& profile = UiFactory::Card(page.content, "Profile");
    auto& display = page.node.AddComponent<DisplayData>();
    // Both labels start empty; DisplayData holds them along with the two generators.
    display.username = &UiFactory::Label(profile.AddChild("Username"), "", TextStyle::Heading, look.card.titleColor);
    display.bio = &UiFactory::Label(profile.AddChild("Bio"), "", TextStyle::Body, look.card.textColor);
    display.bioGenerator = &generator;

    AccountFormKit::Choices choices = AccountFormKit::ChoiceList(page.content);
    generator.bioButton = choices.buttons;
    generator.randomBut = choices.shuffle;

    // The username and genre views are built before this one.
    engine::Node* usernames = views.Find(WelcomeViews::UsernameSelectionPanel);
    // Stays null when the username view or its generator is missing, and that null is then stored
    // in all three places below.
    UsernameGenerator* username = usernames ? usernames->GetComponent<UsernameGenerator>() : nullptr;
    generator.usernameGenerator = username;
    display.usernameGenerator = username;
    if (engine::Node* genres = views.Find(WelcomeViews::GenreSelectionPanel)) {
        if (auto* select = genres->GetComponent<SelectGenre>()) {
            // The genre page can only be linked here, because it is built before the username and
            // bio pages and neither generator is there to point to at that time.
            select->usernameGenerator = username;
            select->bioGenerator = &generator;
        }
    }
    return page.node;
}

}  // namespace vellora
