/*
 * Builds the developer page on the settings panel together with the button that opens it, then
 * fills its scrolling column with one card per tool. The open and back buttons do not touch the
 * page node: they go through the views service with the category and name under which the page is
 * registered at the end. Each section comes from a builder function with a common signature, so a
 * new tool needs such a function and one more AddSection call. The order of these calls is the
 * order on the page.
 */
#include "scenes/mainmenu/developer/DeveloperPanelBuilder.h"

#include <string>

#include "core/devtools/DeveloperPanel.h"
#include "engine/Node.h"
#include "engine/layout/LayoutElement.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/views/Views.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/developer/ChecksSectionBuilder.h"
#include "scenes/mainmenu/developer/IdManagerSectionBuilder.h"
#include "scenes/mainmenu/developer/PlayerSectionBuilder.h"
#include "scenes/mainmenu/developer/PopupPanelsSectionBuilder.h"
#include "scenes/mainmenu/developer/PrototypesSectionBuilder.h"
#include "scenes/mainmenu/developer/RingEventsSectionBuilder.h"
#include "scenes/mainmenu/developer/TextureResizerSectionBuilder.h"
#include "scenes/mainmenu/developer/TimedRewardTrialSectionBuilder.h"

namespace vellora {

namespace {

constexpr const char* Title = "Developer";
// The column asks for no height of its own: it takes the room the page has left, and scrolls what passes it.
constexpr float ColumnHeight = 0.0f;

// A node name of a title: its words run together ("Ring Events" is "RingEvents").
std::string NodeName(const std::string& title) {
    // Only spaces are dropped and the case is kept: "ID Manager" becomes "IDManager". Two titles
    // that differ only in their spaces would get the same node name.
    std::string name;
    for (char c : title) {
        if (c != ' ') name += c;
    }
    return name;
}

}  // namespace

void DeveloperPanelBuilder::Build(engine::Node& settingsPanel, engine::Node& settingsContent, engine::Node& screen) {
    UiFactory::PageParts page = UiFactory::Page(settingsPanel, DeveloperPanel::ViewName, Title, true);
    // Read from the component so that opening, closing and registering all use the same category.
    // The listeners below keep their own copies, as they outlive this call.
    const std::string category = page.node.AddComponent<DeveloperPanel>().category;
    // It lies over the settings page, out of that page's column: its own ground hides the page and keeps taps
    // from it.
    engine::LayoutElement* element = page.node.GetComponent<engine::LayoutElement>();
    (element ? *element : page.node.AddComponent<engine::LayoutElement>()).SetIgnoreLayout(true);
    UiFactory::Box(page.node, Theme::Current().panel.background).SetRaycastTarget(true);
    UiFactory::Button(settingsContent.AddChild("DeveloperButton"), ButtonKind::Secondary, Title, "IconDeveloper")
        .onClick.AddListener([category] { platform::Views::Current().Show(category, DeveloperPanel::ViewName); });

    page.header.back->onClick.AddListener(
        [category] { platform::Views::Current().Hide(category, DeveloperPanel::ViewName); });
    engine::Node& column = UiFactory::ScrollingColumn(page.content, "Sections", ColumnHeight);
    // The function returns the inner column, so the stretching has to go to its parent. With a
    // height of 0 asked for, this share is what gives the scrolling area its size.
    UiFactory::Flexible(*column.Parent(), 1.0f, 1.0f);

    AddSection(column, screen, "Player", &PlayerSectionBuilder::Build);
    AddSection(column, screen, "ID Manager", &IdManagerSectionBuilder::Build);
    AddSection(column, screen, "Timed Reward Trial", &TimedRewardTrialSectionBuilder::Build);
    AddSection(column, screen, "Ring Events", &RingEventsSectionBuilder::Build);
    AddSection(column, screen, "Texture Resizer", &TextureResizerSectionBuilder::Build);
    AddSection(column, screen, "Checks", &ChecksSectionBuilder::Build);
    AddSection(column, screen, "Popup Panels", &PopupPanelsSectionBuilder::Build);
    AddSection(column, screen, "Prototypes", &PrototypesSectionBuilder::Build);

    // Hidden only after the sections are built and before the view is registered, so the page
    // stays closed until its button is pressed.
    page.node.SetActive(false);
    platform::Views::Current().Register(category, DeveloperPanel::ViewName, page.node);
}

// The title and the tool's rows are separate children of the card. The builder gets only the inner
// column, already laid out, so it can add rows without minding the title.
void DeveloperPanelBuilder::AddSection(engine::Node& column, engine::Node& screen, const std::string& title,
                                       SectionBuilder build) {
    const Theme& look = Theme::Current();
    engine::Node& card = UiFactory::Card(column, NodeName(title));
    UiFactory::Label(card.AddChild("Title"), title, TextStyle::Heading, look.card.titleColor,
                     engine::TextAlignment::MiddleLeft);
    engine::Node& section = card.AddChild("Section");
    UiFactory::Column(section, look.spacing.small);
    build(section, screen);
}

}  // namespace vellora
