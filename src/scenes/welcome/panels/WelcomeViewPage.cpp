/*
 * Gives the welcome views one shared way to make their page, and can fill such a page with the
 * coming-soon text.
 */
#include "scenes/welcome/panels/WelcomeViewPage.h"

#include "engine/Node.h"
#include "scenes/common/PopupTemplatesBuilder.h"

namespace vellora {

UiFactory::PageParts WelcomeViewPage::Build(engine::Node& views, const std::string& viewName,
                                            const std::string& title) {
    return UiFactory::Page(views, viewName, title, false);
}

engine::Node& WelcomeViewPage::Placeholder(engine::Node& views, const std::string& viewName,
                                           const std::string& title) {
    // Goes through Build, so a change to the common page setup reaches these pages too.
    UiFactory::PageParts page = Build(views, viewName, title);
    UiFactory::EmptyState(page.content, PopupTemplatesBuilder::ComingSoonText);
    return page.node;
}

}  // namespace vellora
