/*
 * Builds the page where a player picks one of two looks, with a GenderSelectionPanelManager on the
 * page's node doing the work. Build gives the manager its two art files, the preview image and the
 * skip button's node. The choice buttons report an id to it, while "Continue" and "Log In" call
 * its other methods. Only "Skip Tutorial" goes round the manager, straight to the
 * TutorialController.
 */
#include "scenes/welcome/panels/GenderSelectionPanelBuilder.h"

#include "account/gate/WelcomeViews.h"
#include "account/onboardingpanels/GenderSelectionPanelManager.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/welcome/panels/AccountFormKit.h"
#include "scenes/welcome/panels/WelcomeViewPage.h"
#include "shell/tutorial/TutorialController.h"

namespace vellora {

namespace {
constexpr float PreviewSize = 220.0f;
}  // namespace

engine::Node& GenderSelectionPanelBuilder::Build(engine::Node& views) {
    const Theme& look = Theme::Current();
    UiFactory::PageParts page = WelcomeViewPage::Build(views, WelcomeViews::GenderSelectionPanel, "Choose Your Look");
    auto& gender = page.node.AddComponent<GenderSelectionPanelManager>();
    gender.maleIcon = "account/gender-male.svg";
    gender.femaleIcon = "account/gender-female.svg";

    engine::Node& preview = page.content.AddChild("SelectedGender");
    UiFactory::Sized(preview, -1.0f, PreviewSize);
    gender.SelectedGenderImage = &UiFactory::Picture(preview, "");
    // The preview shows the male picture before any choice is tapped; maleIcon must therefore be
    // set by now.
    gender.SelectedGenderImage->SetArtFile(gender.maleIcon);

    engine::Node& choices = page.content.AddChild("Genders");
    UiFactory::Row(choices, look.spacing.medium);
    const struct {
        const char* name;
        int id;
    } genders[] = {{"Male", 0}, {"Female", 1}};
    for (const auto& choice : genders) {
        engine::Button& button = AccountFormKit::Secondary(choices, choice.name, choice.name);
        UiFactory::Flexible(button.GetNode(), 1.0f, -1.0f);
        // The id is copied into the handler, because `choice` is gone once the loop ends and the
        // tap comes later.
        button.onClick.AddListener(engine::Guard(gender, [&gender, id = choice.id] { gender.GenderChanged(id); }));
    }
    AccountFormKit::Primary(page.content, "Continue", "Continue")
        .onClick.AddListener(engine::Guard(gender, [&gender] { gender.OnGenderSelected(); }));
    AccountFormKit::Secondary(page.content, "LogIn", "Log In")
        .onClick.AddListener(engine::Guard(gender, [&gender] { gender.ShowLoginPanel(); }));
    engine::Button& skip = AccountFormKit::Secondary(page.content, "SkipTutorial", "Skip Tutorial");
    skip.onClick.AddListener([] {
        // Without a TutorialController the tap does nothing.
        if (TutorialController* tutorials = TutorialController::Instance()) tutorials->SkipTutorial();
    });
    gender.skipTutorialButton = &skip.GetNode();
    return page.node;
}

}  // namespace vellora
