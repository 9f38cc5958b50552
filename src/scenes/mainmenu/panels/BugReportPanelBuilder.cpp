/*
 * Builds the bug-report page and connects it to the form component placed on the page's node.
 * Build stores the choice buttons and both text fields in the form, which the submit and clear
 * callbacks then act on.
 */
#include "scenes/mainmenu/panels/BugReportPanelBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "scenes/mainmenu/panels/FeedbackFormKit.h"
#include "shell/feedback/BugReportController.h"

namespace vellora {

const std::vector<std::string>& BugReportPanelBuilder::Frequencies() {
    // The list is made on the first call and kept for the rest of the run, so callers may hold on
    // to the returned reference.
    static const std::vector<std::string> frequencies{"Every time", "Often", "Sometimes", "Only once"};
    return frequencies;
}

BugReportController& BugReportPanelBuilder::Build(engine::Node& screen, const std::string& name) {
    UiFactory::PageParts page = FeedbackFormKit::Page(screen, name, "Bug Report");
    auto& form = page.node.AddComponent<BugReportController>();
    FeedbackFormKit::Heading(page.content, "Question", "How often does it happen?");
    form.McoButtonControllers = FeedbackFormKit::Options(page.content, "Frequency", Frequencies());
    form.whatIsTheBugInputField = &FeedbackFormKit::TextField(page.content, "WhatIsTheBug", "What is the bug?");
    form.howDidItHappenInputField =
        &FeedbackFormKit::TextField(page.content, "HowDidItHappen", "How did it happen?");
    FeedbackFormKit::Buttons(page.content, engine::Guard(form, [&form] { form.SubmitFeedback(); }),
                             engine::Guard(form, [&form] { form.ClearAll(); }));
    return form;
}

}  // namespace vellora
