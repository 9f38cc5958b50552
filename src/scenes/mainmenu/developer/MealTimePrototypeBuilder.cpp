/*
 * Builds a meal-time page with two cards, a choice of three meal times and the courses for the one
 * picked. A press passes the meal's index to FoodTimeSelector, which is wired to the food lists
 * and captions of a shared Meals object. The page then reads those lists back into its text lines.
 * The selection must run before the refresh, or the lines would show the earlier state. "Choose
 * again" swaps the cards back.
 */
#include "scenes/mainmenu/developer/MealTimePrototypeBuilder.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/data/DataFolder.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "prototypes/FoodCaptions_DataFlow.h"
#include "prototypes/FoodDataImporter.h"
#include "prototypes/FoodTimeSelector.h"
#include "prototypes/Food_DataFlow.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/UiFactory.h"

namespace vellora {
namespace {

constexpr std::array<const char*, 3> MealTimes{"Breakfast", "Lunch", "Dinner"};

// What the page's buttons share: the table and the lists it is sorted into.
struct Meals {
    FoodDataImporter table;
    Food_DataFlow flow;
    FoodCaptions_DataFlow captions;
};

// Joins the names with commas: Toast and Eggs give "Toast, Eggs", and an empty list gives "-". The
// parentheses around the conditional are needed, since + binds tighter than ?:.
std::string Names(const std::vector<FoodDataImporter::FoodItem>& items) {
    std::string names;
    for (const auto& item : items) names += (names.empty() ? "" : ", ") + item.Foodname;
    return names.empty() ? "-" : names;
}

engine::Text& Line(engine::Node& parent, const std::string& name, TextStyle style) {
    return UiFactory::Label(parent.AddChild(name), "", style, Theme::Current().card.textColor,
                            engine::TextAlignment::MiddleLeft);
}

}  // namespace

void MealTimePrototypeBuilder::Build(engine::Node& content) {
    const Theme& look = Theme::Current();
    const auto data = DataFolder::Find();
    // Held by a shared pointer because the selector and the flow keep plain pointers into it. The
    // copies of `refresh` in the button listeners keep it alive after Build returns.
    auto meals = std::make_shared<Meals>();
    meals->table = FoodDataImporter::Load(data / FoodDataImporter::DataFile, data / GameDataAssets::ArtFolder);
    // Points at the table inside the same Meals object, so that object must not be copied or moved
    // once this is set.
    meals->flow.bundleData = &meals->table;
    meals->captions.texts = &GameDataAssets::Food().texts;

    auto& selector = content.AddComponent<FoodTimeSelector>();
    selector._foodDataFlow = &meals->flow;
    selector._FoodCaptionsDataFlow = &meals->captions;

    engine::Node& choice = UiFactory::Card(content, "MealTimes");
    UiFactory::Label(choice.AddChild("Heading"), "When are you eating?", TextStyle::Heading, look.card.titleColor);
    std::array<engine::Text*, 3> labels{};
    std::array<engine::Button*, 3> buttons{};
    for (std::size_t i = 0; i < MealTimes.size(); ++i) {
        buttons[i] = &UiFactory::Button(choice.AddChild(MealTimes[i]), ButtonKind::Secondary, MealTimes[i]);
        // Relies on UiFactory::Button giving the button a child named "Label" with a Text on it,
        // whose text the selector is then given.
        labels[i] = buttons[i]->GetNode().Find("Label")->GetComponent<engine::Text>();
    }
    selector.selectionText1 = labels[0];
    selector.selectionText2 = labels[1];
    selector.selectionText3 = labels[2];
    selector.masterCanvas = &choice;

    engine::Node& courses = UiFactory::Card(content, "Courses");
    // The page opens on the choice, so the courses start hidden.
    courses.SetActive(false);
    selector.foodView = &courses;
    struct Course {
        const char* name;
        const char* title;
        // Points at the flow's own list rather than a copy, so a refresh sees what the latest
        // selection put there.
        const std::vector<FoodDataImporter::FoodItem>* items;
    };
    const std::array<Course, 4> shown{{{"Drinks", "Drinks", &meals->flow._Drinkable},
                                       {"Mains", "Mains", &meals->flow._MainFood},
                                       {"Sides", "Sides", &meals->flow._SideFood},
                                       {"Desserts", "Desserts", &meals->flow._Desert}}};
    std::array<engine::Text*, 4> lines{};
    for (std::size_t c = 0; c < shown.size(); ++c) lines[c] = &Line(courses, shown[c].name, TextStyle::Body);
    engine::Text& caption = Line(courses, "Caption", TextStyle::Caption);
    engine::Text& comment = Line(courses, "Comment", TextStyle::Caption);
    // The shared object, the course table and the line pointers are captured by value, because
    // those locals end with Build; the two text components live in the node tree and are captured
    // by reference.
    auto refresh = [meals, shown, lines, &caption, &comment] {
        for (std::size_t c = 0; c < shown.size(); ++c) lines[c]->SetText(std::string(shown[c].title) + ": " + Names(*shown[c].items));
        // Only the first caption is shown, in quotation marks, and the first comment without them.
        // An empty list clears its line instead of leaving the earlier text.
        caption.SetText(meals->captions.captions.empty() ? "" : "\"" + meals->captions.captions.front() + "\"");
        comment.SetText(meals->captions.comments.empty() ? "" : meals->captions.comments.front());
    };
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The id is the button's position in MealTimes: 0 for Breakfast, 1 for Lunch, 2 for
        // Dinner.
        buttons[i]->onClick.AddListener(engine::Guard(selector, [&selector, refresh, id = static_cast<int>(i)] {
            selector.OnFoodOptionSelection(id);
            refresh();
        }));
    }
    UiFactory::Button(courses.AddChild("Again"), ButtonKind::Primary, "Choose again")
        .onClick.AddListener(engine::Guard(selector, [&choice, &courses] {
            // Only the cards are swapped; the lists in Meals are not cleared, so the next
            // selection starts from what they hold.
            courses.SetActive(false);
            choice.SetActive(true);
        }));
}

}  // namespace vellora
