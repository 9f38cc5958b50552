/*
 * Checks the food minigame's rules: which meal times an hour offers, how options are shuffled, how
 * placeholders are filled, how a meal is stored and what the shipped food data holds, and then the
 * ring of options in a live scene. The plain tests call a function and compare its answer. The
 * ring tests share a fixture: Ring builds and prepares the slots, a click or swipe starts a turn,
 * frames must pass until the turn ends, and Front tells which option then stands in front.
 */
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "core/data/DataFolder.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/layout/RadialLayout.h"
#include "minigames/food/FoodGameAssets.h"
#include "minigames/food/FoodGameDataManager.h"
#include "minigames/food/FoodGameManager.h"
#include "minigames/food/FoodMenuScreen.h"
#include "minigames/food/RadialDataController.h"
#include "minigames/food/RadialItemHandler.h"
#include "posting/records/FoodPostData.h"

namespace {

using namespace vellora;
using Food = FoodScriptableObject;

// The hours sit on both sides of each change: 6 to 14 gives times 0 to 2, 15 to 22 gives 1 to 3,
// and 23 to 5 gives 3 to 5, across midnight.
TEST(FoodMealTimesTest, TheHourPicksThreeMealTimes) {
    const struct {
        int hour;
        std::array<int, 3> times;
    } cases[] = {{5, {3, 4, 5}}, {6, {0, 1, 2}}, {14, {0, 1, 2}}, {15, {1, 2, 3}}, {22, {1, 2, 3}}, {23, {3, 4, 5}}, {0, {3, 4, 5}}};
    for (const auto& c : cases) EXPECT_EQ(FoodMenuScreen::TimesAt(c.hour), c.times) << c.hour;
}

TEST(FoodShuffleTest, TakesExactlyTheLengthAskedAndRefusesMore) {
    std::vector<int> options{0, 1, 2, 3, 4};
    const auto three = FoodGameManager::ShuffleAndGenerateRandomItems(options, 3);
    ASSERT_EQ(three.size(), 3u);
    // The options are all different, so a set of three proves that none was taken twice.
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
    std::vector<int> sorted = options;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));  // shuffled in place, nothing lost
    std::vector<int> two{0, 1};
    // The message is part of what is checked, so the exception is caught by hand instead of with
    // EXPECT_THROW.
    try {
        FoodGameManager::ShuffleAndGenerateRandomItems(two, 3);
        FAIL() << "no refusal";
    } catch (const std::invalid_argument& refused) {
        EXPECT_STREQ(refused.what(), "Invalid Length Parameter!");
    }
}

// Placeholders are recognised in loose spellings: with a stray or doubled space, or without the
// closing bracket. With no main course or drink given, "(main course)" and "(drink)" fall back to
// the listed food, here Toast. "(Clone)" is no placeholder and is simply dropped.
TEST(FoodTextsTest, EveryPlaceholderIsFilled) {
    const struct {
        const char* text;
        const char* main;
        const char* drink;
        const char* filled;
    } cases[] = {
        {"(Food item) and (food item)", "", "", "Toast and Toast"},
        {"(Food item ) then (Food item", "", "", "Toast then Toast"},
        {"the (food  item and (food item name)!", "", "", "the Toast and Toast!"},
        {"(side dish) with (b/l/d)", "", "", "Toast with Toast"},
        {"(drink) and (main course)", "", "", "Toast and Toast"},
        {"(drink) and (main course)", "Burger", "Bubble Tea", "Bubble Tea and Burger"},
        {"Sushi(Clone) night", "", "", "Sushi night"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FoodGameDataManager::BuildFinalString(c.text, {"Toast"}, c.main, c.drink), c.filled) << c.text;
    }
}

TEST(FoodRecordTest, TheMealIsStoredCompactInFieldOrder) {
    const std::string example =
        R"({"selectedFoods":[{"id":8,"toppings":[{"toppingId":1,"childIds":[2,0,1]},{"toppingId":3,"childIds":[1]}]},)"
        R"({"id":14,"toppings":[]},{"id":26,"toppings":[{"toppingId":1,"childIds":[1]}]}],"foodTime":0})";
    const auto meal = FoodPostData::FromJsonText(example);
    ASSERT_TRUE(meal) << meal.Error();
    // The comparison is exact, so the child ids 2, 0, 1 must come back in that order, not sorted,
    // and a food without toppings must keep its empty list.
    EXPECT_EQ(meal->ToJsonText(), example);
}

// The shipped catalogue holds the tutorial meal and a layered model the game and the picture can use.
TEST(FoodDataTest, TheShippedFoodDataLoadsWithTheTutorialMeal) {
    const FoodGameAssets assets = FoodGameAssets::Load(DataFolder::Find());
    const auto& foods = assets.catalogue.AllFoods;
    // Foods are looked up by position, and meal records use those positions as ids. A food
    // inserted in the middle would shift the ones checked below, and the size check keeps the
    // indexing in range.
    ASSERT_EQ(foods.size(), 30u);
    EXPECT_EQ(foods[7].FoodType, Food::Type::Main);
    EXPECT_TRUE(foods[7].isTop);
    EXPECT_EQ(foods[7].Food_Components[0].Type, Food::Food_Components_Type::Stacking);
    EXPECT_EQ(foods[8].FoodType, Food::Type::Appetizer);
    EXPECT_GT(foods[8].Food_Components[0].MaxSelect, 1);
    EXPECT_EQ(foods[26].FoodType, Food::Type::Drink);
}

// The ring on its own: the slot in front and the option it shows after each move.
class FoodCarouselTest : public testsupport::EngineTest {
protected:
    // Slots, their children and the options must be in place before PrepareRadial is called.
    // `layout` is pointed at the newest ring, so a test that builds several reads the angle of the
    // last one.
    RadialDataController& Ring(int options) {
        engine::Node& node = TestScene().CreateRoot("Ring");
        layout = &node.AddComponent<engine::RadialLayout>();
        auto& ring = node.AddComponent<RadialDataController>();
        ring._radialLayout = layout;
        for (int s = 0; s < RadialDataController::SlotCount; ++s) {
            engine::Node& slot = node.AddChild("Slot" + std::to_string(s));
            slot.AddChild("Picture");
            slot.AddChild("Label");
            // No option has the index -1, so a front slot that was never filled cannot pass for
            // option 0.
            slot.AddComponent<RadialItemHandler>().MyIndex = -1;
            ring.Items[static_cast<std::size_t>(s)] = &slot;
        }
        for (int i = 0; i < options; ++i) ring.ItemDatas.push_back({i, "", "option" + std::to_string(i)});
        ring.PrepareRadial();
        return ring;
    }
    // ActiveItemIndex is a slot number, not an option; the option is what the handler on that slot
    // holds.
    int Front(const RadialDataController& ring) {
        return ring.Items[static_cast<std::size_t>(ring.ActiveItemIndex())]->GetComponent<RadialItemHandler>()->MyIndex;
    }
    // The option each slot shows, in slot order.
    void Move(RadialDataController& ring, bool next) {
        if (next) ring.NextClicked(); else ring.PreviousClicked();
        // Thirty frames let the turn finish. A shorter wait could leave the ring moving, and the
        // next request would then be ignored.
        Frames(30);
    }
    engine::RadialLayout* layout = nullptr;
};

TEST_F(FoodCarouselTest, ThreeOptionsComeRoundInOrderAndTheRingStopsOnItsGrid) {
    RadialDataController& ring = Ring(3);
    EXPECT_EQ(Front(ring), 1);
    std::vector<int> fronts;
    for (int i = 0; i < 3; ++i) {
        Move(ring, true);
        fronts.push_back(Front(ring));
        // The angle turned so far, counted in slots, must be exactly 1, 2 and 3, so no turn stops
        // short or adds a rounding drift.
        const float steps = (layout->StartAngle() - RadialDataController::PreparedAngle) / RadialDataController::SlotAngle;
        EXPECT_FLOAT_EQ(steps, static_cast<float>(i + 1));
    }
    EXPECT_EQ(fronts, (std::vector<int>{2, 0, 1}));
}

// With four options the front goes 1, 2, 1, 0, 3: stepping back from option 0 wraps to the last
// one, which is 4 when there are five.
TEST_F(FoodCarouselTest, FourAndFiveOptionsKeepTheirCyclicOrderBothWays) {
    for (int count : {4, 5}) {
        RadialDataController& ring = Ring(count);
        Move(ring, true);
        EXPECT_EQ(Front(ring), 2) << count;
        Move(ring, false);
        EXPECT_EQ(Front(ring), 1) << count;
        Move(ring, false);
        EXPECT_EQ(Front(ring), 0) << count;
        Move(ring, false);
        EXPECT_EQ(Front(ring), count - 1) << count;
    }
}

TEST_F(FoodCarouselTest, AMoveAskedForDuringAMoveIsIgnored) {
    RadialDataController& ring = Ring(3);
    ring.NextClicked();
    // Three frames in, the first turn is still under way. The angle at the end is a single slot
    // on, so the second request is dropped and not queued for later.
    Frames(3);
    ring.NextClicked();
    Frames(30);
    EXPECT_EQ(Front(ring), 2);
    EXPECT_FLOAT_EQ(layout->StartAngle(), RadialDataController::PreparedAngle + RadialDataController::SlotAngle);
}

TEST_F(FoodCarouselTest, ASwipeOfMoreThanEightyUnitsToTheLeftTurnsTheRing) {
    RadialDataController& ring = Ring(3);
    // The press is held for two frames before the pointer moves. A positive distance is a drag to
    // the left: 80 goes from x 300 to 220.
    const auto swipe = [this](float distance) {
        engine::Input::PointerDown({300.0f, 100.0f});
        Frames(2);
        engine::Input::PointerMove({300.0f - distance, 100.0f});
        engine::Input::PointerUp({300.0f - distance, 100.0f});
        Frames(30);
    };
    // The limit itself does not count: 80 leaves option 1 in front, 81 brings option 2, and 81 to
    // the right turns the ring back.
    swipe(80.0f);
    EXPECT_EQ(Front(ring), 1);
    swipe(81.0f);
    EXPECT_EQ(Front(ring), 2);
    swipe(-81.0f);
    EXPECT_EQ(Front(ring), 1);
}

}  // namespace
