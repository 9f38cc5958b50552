/*
 * Checks the food prototypes: choosing a meal time, and eating and drinking by taps. Pressing a
 * meal button takes the text of its label, sorts the table's foods into the course lists of
 * Food_DataFlow and fetches matching captions into FoodCaptions_DataFlow. Taps on Bite and Drink
 * step through their stages, with a delay of half a second between taps that count, and the last
 * bite also starts the jump of PlateController. These tests advance time by fixed amounts, so
 * their checks depend on the durations of the delays and movements.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "core/data/DataFolder.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "prototypes/Bite.h"
#include "prototypes/Drink.h"
#include "prototypes/FoodCaptions_DataFlow.h"
#include "prototypes/FoodDataImporter.h"
#include "prototypes/FoodTimeSelector.h"
#include "prototypes/Food_DataFlow.h"
#include "prototypes/PlateController.h"

namespace vellora::testing {
namespace {

using FoodItem = FoodDataImporter::FoodItem;

// Keeps order and duplicates, which the tests on appending rely on.
std::vector<int> Ids(const std::vector<FoodItem>& items) {
    std::vector<int> ids;
    for (const auto& item : items) ids.push_back(item.FoodID);
    return ids;
}

// Three foods: 1 a breakfast and dinner drink that is also a dessert, 2 a lunch main and side, 3 a breakfast
// main.
FoodDataImporter Table() {
    FoodDataImporter table;
    FoodItem shake;
    shake.FoodID = 1;
    shake.Breakfast = shake.Dinner = shake.Drinkable = shake.Dessert = true;
    FoodItem pasta;
    pasta.FoodID = 2;
    pasta.Lunch = pasta.Mainfood = pasta.SideFood = true;
    FoodItem toast;
    toast.FoodID = 3;
    toast.Breakfast = toast.Mainfood = true;
    table.foodItems = {shake, pasta, toast};
    return table;
}

class MealTimeTest : public testsupport::EngineTest {
protected:
    MealTimeTest() {
        flow.bundleData = &table;
        captions.texts = &texts;
        // Only two groups of meals have texts. Lunch and "Teatime" have none, and the tests below
        // use both to see the captions emptied.
        texts.foodTimeCommentsData = {{FoodCommentsAndCaptions::FoodTime::Breakfast_And_Brunch, {"c-morning"}, {"morning"}},
                                      {FoodCommentsAndCaptions::FoodTime::Dinner_And_Supper, {"c-night"}, {"night"}}};
        for (std::size_t i = 0; i < 3; ++i) {
            labels[i] = &root.AddChild("Button" + std::to_string(i)).AddComponent<engine::Text>();
        }
        labels[0]->SetText("Breakfast");
        labels[1]->SetText("Lunch");
        labels[2]->SetText("Teatime");
        selector._foodDataFlow = &flow;
        selector._FoodCaptionsDataFlow = &captions;
        selector.selectionText1 = labels[0];
        selector.selectionText2 = labels[1];
        selector.selectionText3 = labels[2];
        selector.foodView = &root.AddChild("FoodView");
        selector.masterCanvas = &root.AddChild("MasterCanvas");
        // The food view starts hidden and the canvas visible, so that the swap made by a choice
        // can be seen.
        selector.foodView->SetActive(false);
    }

    FoodDataImporter table = Table();
    FoodCommentsAndCaptions texts;
    Food_DataFlow flow;
    FoodCaptions_DataFlow captions;
    // Must stay above selector, whose initializer adds the component to this node.
    engine::Node& root = TestScene().CreateRoot("MealTimes");
    FoodTimeSelector& selector = root.AddComponent<FoodTimeSelector>();
    engine::Text* labels[3] = {};
};

TEST_F(MealTimeTest, EachMealTimeSortsItsFoodsIntoEveryCourseTheyBelongTo) {
    struct Case {
        std::string meal;
        std::vector<int> drinks, mains, sides, desserts;
    };
    // One food may land in several lists: the shake is both drink and dessert, the pasta both main
    // and side. Meals are matched by exact spelling, so "breakfast" in lower case sorts nothing.
    for (const Case& c : std::vector<Case>{{"Breakfast", {1}, {3}, {}, {1}},
                                           {"Brunch", {}, {}, {}, {}},
                                           {"Lunch", {}, {2}, {2}, {}},
                                           {"Dinner", {1}, {}, {}, {1}},
                                           {"Linner", {}, {}, {}, {}},
                                           {"Supper", {}, {}, {}, {}},
                                           {"breakfast", {}, {}, {}, {}}}) {
        // Sorting appends to the lists, so each meal needs an empty flow or the foods of earlier
        // cases would be counted too.
        Food_DataFlow fresh;
        fresh.bundleData = &table;
        selector._foodDataFlow = &fresh;
        selector.MealTime(c.meal);
        EXPECT_EQ(Ids(fresh._Drinkable), c.drinks) << c.meal;
        EXPECT_EQ(Ids(fresh._MainFood), c.mains) << c.meal;
        EXPECT_EQ(Ids(fresh._SideFood), c.sides) << c.meal;
        EXPECT_EQ(Ids(fresh._Desert), c.desserts) << c.meal;
    }
}

TEST_F(MealTimeTest, AButtonTakesItsOwnLabelAndASecondChoiceAppendsToTheFirst) {
    selector.OnFoodOptionSelection(0);
    EXPECT_TRUE(selector.foodView->ActiveSelf());
    EXPECT_FALSE(selector.masterCanvas->ActiveSelf());
    EXPECT_EQ(captions.captions, std::vector<std::string>{"morning"});
    EXPECT_EQ(captions.comments, std::vector<std::string>{"c-morning"});
    // Choosing breakfast twice doubles its foods, and lunch then adds pasta behind them. Captions
    // behave differently: each choice replaces them, so lunch leaves none.
    selector.OnFoodOptionSelection(0);
    EXPECT_EQ(Ids(flow._MainFood), (std::vector<int>{3, 3}));
    EXPECT_EQ(Ids(flow._Drinkable), (std::vector<int>{1, 1}));
    selector.OnFoodOptionSelection(1);
    EXPECT_EQ(Ids(flow._MainFood), (std::vector<int>{3, 3, 2}));
    EXPECT_TRUE(captions.captions.empty());  // the texts hold nothing for lunch
}

TEST_F(MealTimeTest, ALabelOfNoMealTimeSortsNothingButStillAsksForItsCaptions) {
    testsupport::LogCapture log;
    // Breakfast comes first so that there are foods to keep and captions to lose when the unknown
    // label is chosen.
    selector.OnFoodOptionSelection(0);
    selector.OnFoodOptionSelection(2);
    EXPECT_EQ(Ids(flow._MainFood), (std::vector<int>{3}));
    EXPECT_TRUE(captions.captions.empty());
    EXPECT_TRUE(log.Contains("\"Teatime\""));
}

TEST_F(MealTimeTest, AnIdOfNoButtonOnlySwapsTheViews) {
    // 3 and -1 lie just outside the button ids 0 to 2.
    selector.OnFoodOptionSelection(3);
    selector.OnFoodOptionSelection(-1);
    EXPECT_TRUE(selector.foodView->ActiveSelf());
    EXPECT_FALSE(selector.masterCanvas->ActiveSelf());
    EXPECT_TRUE(flow._MainFood.empty());
    EXPECT_TRUE(captions.captions.empty());
}

TEST(FoodTableTest, TheShippedTableLoadsAndServesEveryMealTimeEachCourse) {
    const auto data = DataFolder::Find();
    const FoodDataImporter table = FoodDataImporter::Load(data / FoodDataImporter::DataFile, data / "art");
    for (auto meal : {&Food_DataFlow::Breakfastmeal, &Food_DataFlow::Brunchmeal, &Food_DataFlow::Lunchmeal,
                      &Food_DataFlow::Linnermeal, &Food_DataFlow::Dinnermeal, &Food_DataFlow::Suppermeal}) {
        // A new flow for each meal, so that foods left from an earlier one cannot hide an empty
        // course.
        Food_DataFlow flow;
        flow.bundleData = &table;
        (flow.*meal)();
        EXPECT_FALSE(flow._Drinkable.empty() || flow._MainFood.empty() || flow._SideFood.empty() || flow._Desert.empty());
    }
}

// A food with its three stages on a plate that jumps, and a glass with its three stages and what is left.
class EatingTest : public testsupport::EngineTest {
protected:
    EatingTest() {
        // The plate's home. It is not the origin, so a movement that ended at zero instead of
        // returning would be noticed.
        plate.Rect().anchoredPosition = {10.0f, 20.0f};
        // Disabled at first, because enabling the controller is what starts the jump.
        plate.AddComponent<PlateController>().SetEnabled(false);
        engine::Node& food = plate.AddChild("Food");
        bite = &food.AddComponent<Bite>();
        bite->plate = &plate;
        bite->Waper = &food.AddChild("Wrapper");
        bite->foodBite1 = &food.AddChild("Bite1");
        bite->foodBite2 = &food.AddChild("Bite2");
        bite->foodBite3 = &food.AddChild("Bite3");
        engine::Node& glass = table.AddChild("Glass");
        drink = &glass.AddComponent<Drink>();
        drink->foodDrink1 = &glass.AddChild("Full");
        drink->foodDrink2 = &glass.AddChild("Half");
        drink->foodDrink3 = &glass.AddChild("Low");
        drink->Waste = &glass.AddChild("Empty");
        // The first frame puts the stages in order: the wrapper goes off and the three food pieces
        // stay on, while only the full glass is left visible.
        Frames(1);
    }

    // One digit for each node, in the order wrapper, first, second and third piece. The pieces are
    // shown together and vanish one by one, so "0011" means that one bite is gone.
    std::string BiteStages() const {
        std::string shown;
        for (auto* stage : {bite->Waper.Get(), bite->foodBite1.Get(), bite->foodBite2.Get(), bite->foodBite3.Get()}) {
            shown += stage->ActiveSelf() ? '1' : '0';
        }
        return shown;
    }
    // In the order full, half, low and empty. Here exactly one node is on at a time, unlike the
    // food.
    std::string DrinkStages() const {
        std::string shown;
        for (auto* stage : {drink->foodDrink1.Get(), drink->foodDrink2.Get(), drink->foodDrink3.Get(), drink->Waste.Get()}) {
            shown += stage->ActiveSelf() ? '1' : '0';
        }
        return shown;
    }
    engine::Vector2 PlateAt() const { return plate.Rect().anchoredPosition; }
    PlateController& Jump() { return *plate.GetComponent<PlateController>(); }

    engine::Node& table = TestScene().CreateRoot("Table");
    engine::Node& plate = table.AddChild("Plate");
    Bite* bite = nullptr;
    Drink* drink = nullptr;
};

TEST_F(EatingTest, ThreeBitesEatTheFoodStageByStageAndOnlyTheLastOneFinishesIt) {
    int finished = 0;
    auto heard = Bite::onFoodFinished.Subscribe([&] { ++finished; });
    EXPECT_EQ(BiteStages(), "0111");
    // The fourth tap finds nothing to eat: the stages stay "0000", the count stays 3 and the
    // finished event is not raised again.
    for (const char* after : {"0011", "0001", "0000", "0000"}) {
        bite->OnTap();
        EXPECT_EQ(BiteStages(), after);
        // Longer than the half-second delay, so that the next tap counts.
        Seconds(0.6);
    }
    EXPECT_EQ(bite->_count, 3);
    EXPECT_EQ(finished, 1);
}

TEST_F(EatingTest, ATapWithinTheDelayIsIgnoredAndEvenAFourthTapWaitsItOut) {
    bite->OnTap();
    Seconds(0.3);
    bite->OnTap();  // still within the half second
    EXPECT_EQ(bite->_count, 1);
    // Brings the time since the first tap to 0.6 s, past the delay.
    Seconds(0.3);
    // One bite is already taken, so the first two taps bring the count to 3 and the third leaves
    // it there.
    for (int tap = 0; tap < 3; ++tap) {
        bite->OnTap();
        Seconds(0.6);
    }
    EXPECT_EQ(bite->_count, 3);
    EXPECT_TRUE(bite->_canPlay);
    // The food is gone, yet the tap still closes the gate: shut after 0.4 s, open again after 0.6
    // s.
    bite->OnTap();
    EXPECT_FALSE(bite->_canPlay);
    Seconds(0.4);
    EXPECT_FALSE(bite->_canPlay);
    Seconds(0.2);
    EXPECT_TRUE(bite->_canPlay);
}

TEST_F(EatingTest, ABiteSquashesTheFoodAndShakesThePlateBackToWhereItStood) {
    bite->OnTap();
    // Early enough to catch both the shake and the squash in progress.
    Seconds(0.03);
    EXPECT_NE(PlateAt(), (engine::Vector2{10.0f, 20.0f}));
    EXPECT_LT(bite->GetNode().Rect().localScale.x, 0.95f);
    Seconds(0.3);
    // Compared exactly, so the shake must end on the stored position and not merely near it; a
    // small remainder would add up over several bites.
    EXPECT_EQ(PlateAt(), (engine::Vector2{10.0f, 20.0f}));
    EXPECT_EQ(bite->GetNode().Rect().localScale, (engine::Vector2{1.0f, 1.0f}));
    // A single bite shakes the plate but must not start the jump.
    EXPECT_FALSE(Jump().Enabled());
}

TEST_F(EatingTest, TheLastBiteSendsThePlateUpPastTwoMetresAndBouncesItBackHome) {
    for (int tap = 0; tap < 3; ++tap) {
        bite->OnTap();
        Seconds(0.6);
    }
    // The jump began 0.02 s after the last bite: 0.3 s up, then 1.2 s down, then 5 s before it is over.
    EXPECT_TRUE(Jump().Enabled());
    // Home is at 20 and the jump rises by 200 units, while the horizontal position stays the same.
    EXPECT_EQ(Jump()._targetLocation, (engine::Vector2{10.0f, 220.0f}));
    // With the 0.6 s from the last tap, this is about 1.58 s into the jump: past the 1.5 s of rise
    // and fall, so the plate is home while the flag is still set.
    Seconds(1.0);
    EXPECT_EQ(PlateAt(), (engine::Vector2{10.0f, 20.0f}));
    EXPECT_TRUE(Jump()._flag);
    Seconds(4.0);
    EXPECT_FALSE(Jump()._flag);
}

TEST_F(EatingTest, ThePlateRisesWithAnOvershootThenFallsWhileStillRising) {
    Jump().SetEnabled(true);
    float highest = 0.0f;
    // The peak is looked for on every frame, because the overshoot lies between the start and the
    // end of the rise.
    for (int frame = 0; frame < 18; ++frame) {  // the 0.3 s before the way down
        Frames(1);
        highest = std::max(highest, PlateAt().y);
    }
    EXPECT_GT(highest, 220.0f);  // out-back overshoots the target
    // The way down has begun by now, so the plate must be below its peak.
    Seconds(0.05);
    EXPECT_LT(PlateAt().y, highest);
    // Reaches 1.55 s in all, just past the end of the fall at 1.5 s.
    Seconds(1.2);
    EXPECT_EQ(PlateAt(), (engine::Vector2{10.0f, 20.0f}));
}

TEST_F(EatingTest, ThreeSipsEmptyTheGlassAndShowWhatIsLeft) {
    int drunk = 0;
    auto heard = Drink::onConsumedDrink.Subscribe([&] { ++drunk; });
    EXPECT_EQ(DrinkStages(), "1000");
    // The third sip leaves the empty glass showing. A fourth changes nothing and must not raise
    // the event a second time.
    for (const char* after : {"0100", "0010", "0001", "0001"}) {
        drink->OnTap();
        EXPECT_EQ(DrinkStages(), after);
        Seconds(0.6);
    }
    EXPECT_EQ(drunk, 1);
}

}  // namespace
}  // namespace vellora::testing
