/*
 * Turns a fixed table into a list of buttons in the section. A tap runs Open, which lays a holder
 * over the whole screen, puts a titled page on it and lets the table row's function fill the
 * page's column. The page's nodes are made anew at every opening and destroyed on closing, so a
 * prototype's builder has to set up all it needs by itself.
 */
#include "scenes/mainmenu/developer/PrototypesSectionBuilder.h"


#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/developer/ChoicePrototypeBuilder.h"
#include "scenes/mainmenu/developer/DishTablePrototypeBuilder.h"
#include "scenes/mainmenu/developer/EatingPrototypeBuilder.h"
#include "scenes/mainmenu/developer/MealTimePrototypeBuilder.h"
#include "scenes/mainmenu/developer/OldTravelPrototypeBuilder.h"

namespace vellora {
namespace {

struct Entry {
    const char* name;   // the list button's node
    const char* title;  // its label and the page's title
    void (*build)(engine::Node& content);  // fills the page's column
};

void Open(engine::Node& screen, const Entry& entry) {
    const Theme& look = Theme::Current();
    engine::Node& holder = UiFactory::Fill(screen, PrototypesSectionBuilder::PageName);
    UiFactory::Box(holder, look.panel.background);
    UiFactory::PageParts page = UiFactory::Page(holder, "Page", entry.title, false);
    // Destroying the holder takes the background, the page and this very button with it, so the
    // captured reference must not be used after the call.
    UiFactory::CloseButton(page.header.node).onClick.AddListener([&holder] { engine::Engine::Current().Destroy(holder); });
    entry.build(page.content);
}

}  // namespace

void PrototypesSectionBuilder::Build(engine::Node& section, engine::Node& screen) {
    const Theme& look = Theme::Current();
    // Static because the click listeners keep references to these entries after Build has
    // returned; a local array would leave them dangling.
    static const Entry entries[] = {
        {"MealTimes", "Meal Times", &MealTimePrototypeBuilder::Build},
        {"Eating", "Eating", &EatingPrototypeBuilder::Build},
        {"ChoicePanel", "Choice Panel", &ChoicePrototypeBuilder::Build},
        {"DishTable", "Dish Table", &DishTablePrototypeBuilder::Build},
        {"OldTravel", "Old Travel", &OldTravelPrototypeBuilder::Build},
    };
    for (const Entry& entry : entries) {
        engine::Node& node = section.AddChild(entry.name);
        UiFactory::Sized(node, -1.0f, look.buttons[static_cast<std::size_t>(ButtonKind::Secondary)].height);
        UiFactory::Button(node, ButtonKind::Secondary, entry.title)
            .onClick.AddListener(engine::Guard(screen, [&screen, &entry] { Open(screen, entry); }));
    }
}

}  // namespace vellora
