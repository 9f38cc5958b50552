/*
 * Fills the checks section of the developer panel with a button that calls ButtonTest and a star
 * watched by ObjectVisibleChecker.
 */
#include "scenes/mainmenu/developer/ChecksSectionBuilder.h"

#include "core/devtools/ButtonTest.h"
#include "core/devtools/ObjectVisibleChecker.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/developer/DeveloperRows.h"

namespace vellora {

// The second parameter is unnamed as nothing of the main screen is needed; it is there so that the
// function fits DeveloperPanelBuilder's SectionBuilder type.
void ChecksSectionBuilder::Build(engine::Node& section, engine::Node&) {
    auto& button = section.AddComponent<ButtonTest>();
    DeveloperRows::Action(section, "TestButton", "Test button",
                          engine::Guard(button, [&button] { button.DebugButton(); }));

    const Theme& look = Theme::Current();
    engine::Node& row = section.AddChild("Visibility");
    UiFactory::Row(row, look.spacing.medium);
    engine::Node& mark = row.AddChild("Mark");
    UiFactory::Sized(mark, look.card.iconSize, look.card.iconSize);
    UiFactory::Picture(mark, "IconStar");
    // Sits on the star's own node, not on the row, so it is the star that is watched while the
    // sections scroll.
    mark.AddComponent<ObjectVisibleChecker>();
    engine::Node& label = row.AddChild("Label");
    UiFactory::Flexible(label, 1.0f, -1.0f);
    UiFactory::Label(label, "This star logs when it comes into view and when it leaves", TextStyle::Caption,
                     look.card.textColor, engine::TextAlignment::MiddleLeft);
}

}  // namespace vellora
