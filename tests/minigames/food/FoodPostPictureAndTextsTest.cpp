/*
 * Draws food posts and writes their texts from meal records, using the food data the game ships.
 * The fixture builds a bare scene of three courses with picture slots and connects the picture and
 * text components to one loaded set of assets. A test makes a record with Meal, damages it where
 * needed, hands it to a component and looks at what is shown, returned or logged. Settings are
 * kept in memory.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "core/data/DataFolder.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "minigames/food/FoodDisplayImageManager.h"
#include "minigames/food/FoodGameAssets.h"
#include "minigames/food/FoodGameDataManager.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"

namespace {

using namespace vellora;
using Food = FoodScriptableObject;

// A food post's picture and texts drawn from records, with the shipped food data.
class FoodPostPictureAndTextsTest : public testsupport::EngineTest {
protected:
    FoodPostPictureAndTextsTest() {
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
        engine::Node& root = TestScene().CreateRoot("Picture");
        picture = &root.AddComponent<FoodDisplayImageManager>();
        // The components get plain pointers into `assets`. That member is initialised before this
        // constructor body runs, so the data is already loaded here.
        picture->foodScriptableObject = &assets.catalogue;
        picture->foodImageDatabase = &assets.pictures;
        for (int c = 0; c < 3; ++c) {
            engine::Node& course = root.AddChild("Course" + std::to_string(c));
            for (int s = 0; s < Food::PictureSlots; ++s) course.AddChild("Slot" + std::to_string(s)).AddComponent<engine::Image>();
            picture->parentFoodImages[static_cast<std::size_t>(c)] = &course;
        }
        picture->plate3 = &root.AddChild("Plate3");
        texts = &root.AddComponent<FoodGameDataManager>();
        texts->foodCommentsData = &assets.texts;
        texts->foodDB = &assets.catalogue;
    }

    // The shown slots of course `c`: their pictures, in slot order.
    std::vector<std::string> Drawn(int c) {
        // Slots that are switched off are skipped, so the size of the result is the number of
        // layers drawn.
        std::vector<std::string> drawn;
        for (const auto& slot : picture->parentFoodImages[static_cast<std::size_t>(c)]->Children()) {
            if (slot->ActiveSelf()) drawn.push_back(slot->GetComponent<engine::Image>()->ArtFile());
        }
        return drawn;
    }
    // A meal of the first topic's option 0 in every slot of each food.
    FoodPostData Meal(std::array<int, 3> ids, int time) {
        // The ids index the catalogue directly, so they must exist in it; a test that wants an
        // unknown food changes the id afterwards. A topic that allows three choices gets the child
        // ids 0, 0, 0.
        FoodPostData meal;
        meal.foodTime = time;
        for (std::size_t c = 0; c < 3; ++c) {
            meal.selectedFoods[c].id = ids[c];
            for (const auto& topic : assets.catalogue.AllFoods[static_cast<std::size_t>(ids[c])].Food_Components) {
                meal.selectedFoods[c].toppings.push_back({topic.Child_ID, std::vector<std::int32_t>(topic.MaxSelect, 0)});
            }
        }
        return meal;
    }

    FoodGameAssets assets = FoodGameAssets::Load(DataFolder::Find());
    FoodDisplayImageManager* picture = nullptr;
    FoodGameDataManager* texts = nullptr;
};

TEST_F(FoodPostPictureAndTextsTest, EachKindOfCourseDrawsItsLayers) {
    // A breakfast of salad, an apple and bubble tea; then a lunch of salad, burger and donut.
    picture->CreateFoodTableImage(Meal({8, 3, 26}, 0));
    EXPECT_EQ(Drawn(1).size(), 1u) << "a fruit is one layer";
    EXPECT_EQ(Drawn(2).size(), 3u) << "a drink draws only its chosen options";
    EXPECT_FALSE(picture->plate3->ActiveSelf());
    const auto salad = Drawn(0);
    // The second meal is drawn over the first by the same component, so slots left from the apple
    // and the drink must not show through, and the salad must come out unchanged.
    picture->CreateFoodTableImage(Meal({8, 7, 9}, 2));
    EXPECT_TRUE(picture->plate3->ActiveSelf());
    EXPECT_EQ(Drawn(0), salad) << "the same course draws the same picture";
    EXPECT_EQ(Drawn(1).size(), 6u) << "bun, three layers, top bun, sauce";
}

TEST_F(FoodPostPictureAndTextsTest, AnotherPlayersRecordIsDrawnAsFarAsItHolds) {
    testsupport::LogCapture log;
    FoodPostData meal = Meal({8, 3, 26}, 0);
    // Each damaged part has its own outcome. Option 99 is skipped while 0 and 1 are still drawn,
    // topic 42 adds nothing, and food 500 leaves its whole course empty. The drink after it is
    // still drawn, and the unknown food is the one thing logged as an error.
    meal.selectedFoods[0].toppings[0].childIds = {0, 99, 1};
    meal.selectedFoods[0].toppings.push_back({42, {0}});
    meal.selectedFoods[1].id = 500;
    picture->CreateFoodTableImage(meal);
    EXPECT_EQ(Drawn(0).size(), 1u + 2u + 1u) << "the bowl, two toppings, the sauce";
    EXPECT_TRUE(Drawn(1).empty());
    EXPECT_EQ(Drawn(2).size(), 3u);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("no food 500"), std::string::npos) << log.Errors()[0];
}

TEST_F(FoodPostPictureAndTextsTest, FourTextsAreWrittenFromTheMealWithoutPlaceholders) {
    for (bool captions : {false, true}) {
        // Twenty rounds take the food times 0 to 5 at least three times each, for comments and for
        // captions.
        for (int round = 0; round < 20; ++round) {
            const FoodPostData meal = Meal({8, 7, 9}, round % 6);
            const auto written = captions ? texts->GenerateDescriptions(4, meal) : texts->GenerateComments(4, meal);
            ASSERT_EQ(written.size(), 4u);
            // A placeholder starts with an opening bracket, so a single one left in a text means
            // something was not filled.
            for (const auto& text : written) EXPECT_EQ(text.find('('), std::string::npos) << text;
        }
    }
}

// Passing no meal makes the component use the stored one. Nothing stored and unreadable text both
// give an empty list, and a readable meal stored afterwards works again at once.
TEST_F(FoodPostPictureAndTextsTest, WithoutAReadableStoredMealThereAreNoTexts) {
    testsupport::LogCapture log;
    EXPECT_TRUE(texts->GenerateDescriptions(4, std::nullopt).empty());
    FoodGameDataManager::StorePostData("{not a meal");
    EXPECT_TRUE(texts->GenerateComments(4, std::nullopt).empty());
    EXPECT_TRUE(log.Contains(FoodGameDataManager::NoPostData));
    FoodGameDataManager::StorePostData(Meal({8, 3, 26}, 0).ToJsonText());
    EXPECT_EQ(texts->GenerateComments(4, std::nullopt).size(), 4u);
}

TEST_F(FoodPostPictureAndTextsTest, ATagListTheStoreRefusesLeavesThePostUntagged) {
    testsupport::LogCapture log;
    // A list that is accepted comes first, so that the refused one has something to replace: the
    // result must be no tags at all, not Ann from before.
    texts->CurrentTaggedUsers({{"Ann", "ann-id"}});
    EXPECT_EQ(texts->CurrentTaggedUsers().size(), 1u);
    texts->CurrentTaggedUsers({{std::string(300, 'x'), "long-id"}});
    EXPECT_TRUE(texts->CurrentTaggedUsers().empty());
    EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
