/*
 * Builds a table with a food to bite and a glass to sip, plus a status line. A tap on the food
 * calls Bite::OnTap and a tap on the glass calls Drink::OnTap. The stages of both are stacked
 * pictures handed to those components as nodes. When Bite or Drink raises its finished event, the
 * status text changes.
 */
#include "scenes/mainmenu/developer/EatingPrototypeBuilder.h"

#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "prototypes/Bite.h"
#include "prototypes/Drink.h"
#include "prototypes/PlateController.h"
#include "scenes/common/UiFactory.h"

namespace vellora {
namespace {

constexpr const char* TableArt = "food/table.svg";
constexpr const char* PlateArt = "food/plate.svg";
constexpr const char* FoodArt = "food/icons/pancakes.svg";
constexpr const char* BiteMarksArt = "prototypes/bite-marks.svg";
constexpr const char* CrumbsArt = "prototypes/crumbs.svg";
constexpr const char* GlassArt[] = {"prototypes/glass-full.svg", "prototypes/glass-half.svg",
                                    "prototypes/glass-low.svg", "prototypes/glass-empty.svg"};
constexpr float StageHeight = 560.0f;
constexpr float PlateSize = 220.0f;
constexpr float FoodSize = 150.0f;
constexpr float GlassSize = 150.0f;

// Adds a child that fills its parent, so several calls on one parent stack their pictures in the
// same square in the order of the calls.
engine::Node& Art(engine::Node& parent, const std::string& name, const char* art) {
    engine::Node& node = UiFactory::Fill(parent, name);
    node.AddComponent<engine::Image>().SetArtFile(art);
    return node;
}

// A piece of the table that takes taps: `tap` runs on each.
engine::Button& Tappable(engine::Node& node) {
    // The food and glass nodes carry no image of their own, their pictures being on child nodes,
    // so the tappable area is added to the node itself.
    UiFactory::HitArea(node);
    return node.AddComponent<engine::Button>();
}

}  // namespace

void EatingPrototypeBuilder::Build(engine::Node& content) {
    const Theme& look = Theme::Current();
    engine::Text& status = UiFactory::Label(content.AddChild("Status"), "Tap the food to bite, the glass to sip",
                                            TextStyle::Body, look.card.textColor);
    engine::Node& stage = content.AddChild("Table");
    UiFactory::Sized(stage, -1.0f, StageHeight);
    stage.AddComponent<engine::Image>().SetArtFile(TableArt);

    engine::Node& plate = UiFactory::Pinned(stage, "Plate", {0.32f, 0.35f}, {PlateSize, PlateSize});
    plate.AddComponent<engine::Image>().SetArtFile(PlateArt);
    // The controller is added switched off; Bite gets the plate node through bite.plate below.
    plate.AddComponent<PlateController>().SetEnabled(false);
    engine::Node& food = UiFactory::Pinned(plate, "Food", {0.5f, 0.55f}, {FoodSize, FoodSize});
    auto& bite = food.AddComponent<Bite>();
    bite.plate = &plate;
    // Drawn bottom up: what is left under the half-eaten food under the whole one.
    bite.foodBite3 = &Art(food, "Crumbs", CrumbsArt);
    engine::Node& bitten = UiFactory::Fill(food, "Bitten");
    // The bitten food is drawn at 0.8 of the full size, 120 units in a square of 150, while the
    // bite marks added after it fill the whole square and lie over it.
    UiFactory::Pinned(bitten, "Food", {0.5f, 0.45f}, {FoodSize * 0.8f, FoodSize * 0.8f})
        .AddComponent<engine::Image>()
        .SetArtFile(FoodArt);
    Art(bitten, "Marks", BiteMarksArt);
    bite.foodBite2 = &bitten;
    bite.foodBite1 = &Art(food, "Whole", FoodArt);

    engine::Node& glass = UiFactory::Pinned(stage, "Glass", {0.75f, 0.4f}, {GlassSize, GlassSize});
    auto& drink = glass.AddComponent<Drink>();
    // The four glass pictures share one square and are handed to Drink from full to empty; none is
    // switched off here.
    drink.foodDrink1 = &Art(glass, "Full", GlassArt[0]);
    drink.foodDrink2 = &Art(glass, "Half", GlassArt[1]);
    drink.foodDrink3 = &Art(glass, "Low", GlassArt[2]);
    drink.Waste = &Art(glass, "Empty", GlassArt[3]);

    // The page hears the two events for as long as its food takes taps.
    auto heard = std::make_shared<std::pair<engine::Subscription, engine::Subscription>>(
        Bite::onFoodFinished.Subscribe(engine::Guard(status, [&status] { status.SetText("Food finished"); })),
        Drink::onConsumedDrink.Subscribe(engine::Guard(status, [&status] { status.SetText("Drink finished"); })));
    // Capturing `heard` keeps the pair of subscriptions alive with this listener; without it the
    // pair would be destroyed when Build returns. The drink's subscription hangs on the food's
    // listener too, so the glass listener needs no copy.
    Tappable(food).onClick.AddListener(engine::Guard(bite, [&bite, heard] { bite.OnTap(); }));
    Tappable(glass).onClick.AddListener(engine::Guard(drink, [&drink] { drink.OnTap(); }));
}

}  // namespace vellora
