/*
 * Puts together the feature-request page from the shared form pieces and hands the option buttons
 * and the text field to the form's controller. Build creates the controller first, so that the
 * Submit and Clear listeners can refer to it.
 */
#include "scenes/mainmenu/panels/FeaturePanelBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "scenes/mainmenu/panels/FeedbackFormKit.h"
#include "shell/feedback/FeatureReportController.h"

namespace vellora {

// The list is made on the first call and shared afterwards. An entry's position becomes its
// button's number: "New places to travel" at index 2 is "Option2", so reordering changes which
// button is which.
const std::vector<std::string>& FeaturePanelBuilder::Kinds() {
    static const std::vector<std::string> kinds{"New outfits", "New mini-games", "New places to travel",
                                                "Playing with friends", "Something else"};
    return kinds;
}

const std::vector<std::string>& FeaturePanelBuilder::Importances() {
    static const std::vector<std::string> importances{"Nice to have", "Important", "Must have"};
    return importances;
}

FeatureReportController& FeaturePanelBuilder::Build(engine::Node& screen, const std::string& name) {
    UiFactory::PageParts page = FeedbackFormKit::Page(screen, name, "Feature Request");
    auto& form = page.node.AddComponent<FeatureReportController>();
    FeedbackFormKit::Heading(page.content, "KindQuestion", "What kind of feature?");
    // The controllers come back in the order of Kinds(), so an index into one fits the other; the
    // same holds for the importances.
    form.McoButtonControllers = FeedbackFormKit::Options(page.content, "Kinds", Kinds());
    FeedbackFormKit::Heading(page.content, "ImportanceQuestion", "How important is it?");
    form.EmojiButtonControllers = FeedbackFormKit::Options(page.content, "Importance", Importances());
    form.howDidItHappenInputField =
        &FeedbackFormKit::TextField(page.content, "WhatDoYouHaveInMind", "What do you have in mind?");
    FeedbackFormKit::Buttons(page.content, engine::Guard(form, [&form] { form.SubmitFeedback(); }),
                             engine::Guard(form, [&form] { form.ClearAll(); }));
    return form;
}

}  // namespace vellora
