/*
 * Checks how an outfit's fit with a story becomes a rating and how earlier ratings pull on the
 * next one. The expected values follow score + 7.5 - average / 2 + a draw of -1, 0 or 1, with the
 * result capped at 10. Ratings live in the settings store in five slots that are reused in turn,
 * so the rating system, the history component and the tests all share that store. The draws come
 * from ScriptedInts, which makes each result exact.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "posting/rating/ScriptedInts.h"
#include "posting/rating/VLRatingSystem.h"

namespace vellora {
namespace {

using Location = VLStoryData::Location;
using Situation = VLStoryData::Situation;

// An item that suits (or not) the formal situation and the beach, with or without the bonuses.
WardrobeItem Item(std::int32_t id, bool suitsFormal, bool formalBonus, bool suitsBeach, bool beachBonus) {
    WardrobeItem item;
    item.ID = id;
    item.Situation = {suitsFormal, true};
    item.SituationBonus = {formalBonus, false};
    // The location lists must have their full size before the Beach entries are written, because
    // indexing a vector does not grow it. The other locations suit the item and give no bonus.
    item.Location.assign(VLStoryData::LocationCount, true);
    item.LocationBonus.assign(VLStoryData::LocationCount, false);
    item.Location[static_cast<std::size_t>(Location::Beach)] = suitsBeach;
    item.LocationBonus[static_cast<std::size_t>(Location::Beach)] = beachBonus;
    return item;
}

// Members are initialised in declaration order, so node has to stay above the components added to
// it. The constructor body runs after that and links objects that already exist.
class VLRatingSystemTest : public testsupport::EngineTest {
protected:
    VLRatingSystemTest() {
        catalogue.WardrobeList = {Item(0, true, false, true, false), Item(1, false, false, false, false),
                                  Item(2, true, true, true, true), Item(3, false, true, true, false)};
        // Every gender gets the same catalogue, so the scores do not depend on the player's
        // gender.
        for (auto& data : genders.WardrobeData) data = catalogue;
        stories.storyDescription = {"A gala on the beach"};
        stories.storyLocation = {Location::Beach};
        stories.situation = {Situation::Formal};
        story.StoryData = {&stories, &stories};
        story.PlayerData = &player;
        rating.GenderSpecificData = &genders;
        rating.RatingRandomGenerator = &history;
        rating.AvatarDressupManager = &avatar;
        rating.StoryManager = &story;
    }

    // Reads the stored key directly, such as RatingValue0 for slot 0, so a test sees what was
    // saved and not what the history component reports.
    float Stored(int slot) const { return store->GetFloat("RatingValue" + std::to_string(slot)); }

    std::shared_ptr<platform::SettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    std::shared_ptr<testsupport::ScriptedInts> random =
        scope.Use<engine::Random>(std::make_shared<testsupport::ScriptedInts>());
    VLPlayerData player;
    VLWardrobeData catalogue;
    VLGenderSpecificData genders;
    VLStoryData stories;
    engine::Node& node = TestScene().CreateRoot("Rating");
    VLStoryManager& story = node.AddComponent<VLStoryManager>();
    VLAvatarDressupManager& avatar = node.AddComponent<VLAvatarDressupManager>();
    VLRatingRandomGenerator& history = node.AddComponent<VLRatingRandomGenerator>();
    VLRatingSystem& rating = node.AddComponent<VLRatingSystem>();
};

TEST_F(VLRatingSystemTest, EachItemCountsAgainstTheStorysSituationAndLocation) {
    const struct {
        std::vector<std::int32_t> worn;
        float score;
    } cases[] = {
        {{}, 2.0f},
        {{0}, 2.0f},        // suits both, no bonus
        {{1}, 0.0f},        // misses both
        {{2}, 4.0f},        // suits both with both bonuses
        {{3}, 2.0f},        // misses the situation but has its bonus
        {{1, 1, 1}, -4.0f}, // every miss counts, so an outfit can score below 0
        {{9, 2}, 4.0f},     // an id the catalogue lacks counts neither way
    };
    // A score starts at 2, loses 1 for each miss and gains 1 for each bonus. Item 3 gives 2 - 1 +
    // 1 = 2, and three copies of item 1 give 2 - 6 = -4.
    for (const auto& c : cases) {
        EXPECT_EQ(VLRatingSystem::Score(catalogue, c.worn, Situation::Formal, Location::Beach), c.score);
    }
    // Flags an item lacks count neither way either.
    VLWardrobeData shortFlags;
    shortFlags.WardrobeList = {Item(0, false, false, false, false)};
    // With no location flags left, only the missed situation counts: 2 - 1 = 1.
    shortFlags.WardrobeList[0].Location.clear();
    EXPECT_EQ(VLRatingSystem::Score(shortFlags, {0}, Situation::Formal, Location::Beach), 1.0f);
}

TEST_F(VLRatingSystemTest, TheFirstRatingIsEvenedAgainstAnAverageOfFive) {
    // An avatar that wears nothing fits 2: 2 + 7.5 - 2.5 + r.
    const int draws[] = {-1, 0, 1};
    const float expected[] = {6.0f, 7.0f, 8.0f};
    for (int i = 0; i < 3; ++i) {
        // Each draw needs an empty history. Otherwise the 6 stored by the first pass would become
        // the average, and the second would give 2 + 7.5 - 3 + 0 = 6.5 instead of 7.
        store->DeleteAll();
        random->ints = {draws[i]};
        EXPECT_EQ(rating.GetRatingValue(), expected[i]);
        EXPECT_EQ(Stored(0), expected[i]);
        EXPECT_EQ(store->GetInt("CurrentRatingCapacity"), 1);
    }
}

TEST_F(VLRatingSystemTest, ARatingAboveTenIsStoredAsTenAndALowHistoryRaisesTheNext) {
    for (int slot = 0; slot < 5; ++slot) VLRatingRandomGenerator::StoreRating(slot, -6.0f);
    // The capacity says how many slots count towards the average, here all five at -6, which adds
    // 3 to the rating. The cycle is left unset, so the next rating goes to slot 0.
    store->SetInt("CurrentRatingCapacity", 5);
    random->ints = {1};
    // 2 + 7.5 + 3 + 1 = 13.5.
    EXPECT_EQ(rating.GetRatingValue(), 10.0f);
    EXPECT_EQ(Stored(0), 10.0f);
}

TEST_F(VLRatingSystemTest, TheSixthRatingOverwritesTheFirstSlotAndTheAverageSpansAllFive) {
    const float values[] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    for (float value : values) history.AddRating(value);
    EXPECT_EQ(history.GetAverage(), 3.0f);
    random->ints = {0};
    // 2 + 7.5 - 1.5 + 0.
    EXPECT_EQ(rating.GetRatingValue(), 8.0f);
    EXPECT_EQ(Stored(0), 8.0f);
    EXPECT_EQ(Stored(1), 2.0f);
    // Slot 0 now holds 8 in place of 1, so the sum is 8 + 2 + 3 + 4 + 5 = 22.
    EXPECT_EQ(history.GetAverage(), 22.0f / 5.0f);
    EXPECT_EQ(history.IncrementID(), 1);
}

TEST_F(VLRatingSystemTest, DamagedHistoryValuesAreLeftOutOrHeldToTheSlots) {
    history.AddRating(4.0f);
    history.AddRating(std::numeric_limits<float>::quiet_NaN());
    history.AddRating(std::numeric_limits<float>::infinity());
    // The two values that are not finite are left out of both the sum and the count: 4 / 1, not 4
    // / 3.
    EXPECT_EQ(history.GetAverage(), 4.0f);

    store->SetInt("CurrentRatingCapacity", 40);
    store->SetInt("CurrentRatingCycle", -3);
    EXPECT_EQ(history.IncrementID(), 0);
    store->SetInt("CurrentRatingCapacity", -2);
    // A negative capacity is treated as an empty history, which has the starting average of 5.
    EXPECT_EQ(history.GetAverage(), 5.0f);
    EXPECT_EQ(history.IncrementID(), 0);
}

}  // namespace
}  // namespace vellora
