/*
 * Tests the random pickers by controlling where their numbers come from. The fixture installs
 * ScriptedRandom as the shared source, so a test queues the draws it wants, calls a picker, and
 * checks the result and often the ranges asked for. Tests that need a real sequence replace it
 * with a SeededRandom. Pickers that keep state, in the caller's variables or in the settings
 * store, are also checked for what they leave behind for the next call.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ServicesScope.h"
#include "core/util/ChooseRandom.h"
#include "core/util/IListExtensions.h"
#include "core/util/RandomNumbersGenerator.h"
#include "core/util/Randomizer.h"
#include "core/util/RewardDataHelperClass.h"
#include "core/util/WeightedRandomGenerator.h"
#include "engine/Random.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"

namespace {

using namespace vellora;

// A random source that answers from a script and records the ranges it was asked for.
class ScriptedRandom : public engine::RandomSource {
public:
    std::deque<int> ints;
    std::deque<float> floats;
    std::vector<std::pair<int, int>> asked;

    int NextInt(int minInclusive, int maxExclusive) override {
        asked.emplace_back(minInclusive, maxExclusive);
        // With the script used up, a draw gives the lowest legal value, so tests that do not care
        // about the draws can leave it empty. The range has been recorded by then.
        if (ints.empty()) return minInclusive;
        int value = ints.front();
        ints.pop_front();
        EXPECT_GE(value, minInclusive);
        EXPECT_LT(value, maxExclusive);
        return value;
    }
    // Both float draws share one queue, so a test need not know which of the two a picker calls.
    float NextFloat01() override { return NextFloatBelowOne(); }
    float NextFloatBelowOne() override {
        if (floats.empty()) return 0.0f;
        float value = floats.front();
        floats.pop_front();
        return value;
    }
};

class RandomPickersTest : public ::testing::Test {
protected:
    testsupport::ServicesScope scope;
    std::shared_ptr<ScriptedRandom> scripted = scope.Use<engine::Random>(std::make_shared<ScriptedRandom>());
    std::shared_ptr<platform::MemorySettingsStore> settings =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
};

TEST_F(RandomPickersTest, SeededListIsFixedByItsSeed) {
    EXPECT_EQ(RandomNumbersGenerator::GenerateRandom(5, 0, 5, 42), (std::vector<int>{0, 3, 1, 4, 2}));
    EXPECT_EQ(RandomNumbersGenerator::GenerateRandom(5, 0, 5, 42), (std::vector<int>{0, 3, 1, 4, 2}));
    EXPECT_EQ(RandomNumbersGenerator::GenerateRandom(3, 10, 20, 7), (std::vector<int>{18, 13, 16}));
    // The shared source was not drawn from, nor replaced.
    EXPECT_TRUE(scripted->asked.empty());
    EXPECT_EQ(&engine::Random::Current(), scripted.get());
}

TEST_F(RandomPickersTest, SeededListLeavesTheSharedSequenceAlone) {
    scope.Use<engine::Random>(std::make_shared<engine::SeededRandom>(9));
    engine::SeededRandom reference(9);
    // One draw each moves both sources off their starting state. If the seeded list reset or used
    // the shared source, the five draws after it would no longer match the reference.
    EXPECT_EQ(engine::Random::Current().NextInt(0, 1000), reference.NextInt(0, 1000));
    RandomNumbersGenerator::GenerateRandom(5, 0, 5, 42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(engine::Random::Current().NextInt(0, 1000), reference.NextInt(0, 1000));
}

TEST_F(RandomPickersTest, UnseededListDrawsDistinctNumbersFromTheSharedSource) {
    scope.Use<engine::Random>(std::make_shared<engine::SeededRandom>(5));
    // Independent draws of 50 numbers from 60 possible ones would almost surely repeat, so the set
    // size shows that duplicates are kept out.
    auto numbers = RandomNumbersGenerator::GenerateRandom(50, -20, 40, RandomNumbersGenerator::ClockSeed);
    ASSERT_EQ(numbers.size(), 50u);
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 50u);
    for (int n : numbers) {
        EXPECT_GE(n, -20);
        EXPECT_LT(n, 40);
    }
    EXPECT_EQ(RandomNumbersGenerator::GenerateRandom(3).size(), 3u);
}

TEST_F(RandomPickersTest, IllegalRangeOrCountIsAnError) {
    auto failure = [](int count, int min, int max) -> std::string {
        try {
            RandomNumbersGenerator::GenerateRandom(count, min, max, 1);
        } catch (const std::out_of_range& error) {
            return error.what();
        }
        return "no error";
    };
    EXPECT_EQ(failure(1, 5, 5), "Range 5 to 5 (0 values), or count 1 is illegal");
    EXPECT_EQ(failure(4, 0, 3), "Range 0 to 3 (3 values), or count 4 is illegal");
    EXPECT_EQ(failure(-1, 0, 3), "Range 0 to 3 (3 values), or count -1 is illegal");
    EXPECT_EQ(failure(1, 10, -10), "Range 10 to -10 (-20 values), or count 1 is illegal");
    EXPECT_EQ(RandomNumbersGenerator::GenerateRandom(0, 0, 3, 1), std::vector<int>{});
    // This range has 4'294'967'295 values, more than an int can count, so the range check needs a
    // wider type, and listing the whole range to pick two would be far too costly.
    EXPECT_EQ(RandomNumbersGenerator::GenerateRandom(2, INT_MIN, INT_MAX, 1).size(), 2u);
}

TEST_F(RandomPickersTest, ChooseVariablesTakesItemsInTheOrderDrawn) {
    std::vector<std::string> items = {"a", "b", "c", "d"};
    // Draw 2 takes c and leaves a, b, d; draw 0 then takes a. Taken items leave the source list,
    // which is why the second range is one shorter.
    scripted->ints = {2, 0};
    EXPECT_EQ(ChooseRandom::ChooseVariables(2, items), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(items, (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(scripted->asked, (std::vector<std::pair<int, int>>{{0, 4}, {0, 3}}));

    // Items cannot be removed from a const source, so here the picker has to leave it whole.
    const std::array<int, 3> fixed = {7, 8, 9};
    scripted->ints = {1};
    EXPECT_EQ(ChooseRandom::ChooseVariables(1, fixed), std::vector<int>{8});
    EXPECT_EQ(fixed, (std::array<int, 3>{7, 8, 9}));
}

TEST_F(RandomPickersTest, PickersAskedForMoreOrForNothingGiveWhatTheyHave) {
    std::vector<int> items = {1, 2, 3};
    auto all = ChooseRandom::ChooseVariables(5, items);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(items.empty());

    std::vector<int> some = {1, 2};
    EXPECT_TRUE(ChooseRandom::ChooseVariables(0, some).empty());
    EXPECT_TRUE(ChooseRandom::ChooseVariables(-3, some).empty());
    EXPECT_EQ(some.size(), 2u);

    EXPECT_EQ(ChooseRandom::ChooseVariable(std::vector<int>{}), std::nullopt);
    scripted->ints = {1};
    // Choosing a single item, unlike ChooseVariables, leaves it in the list.
    EXPECT_EQ(ChooseRandom::ChooseVariable(some), 2);
    EXPECT_EQ(some.size(), 2u);
}

TEST_F(RandomPickersTest, ShuffleSwapsEachPositionWithOneAtOrAfterIt) {
    std::vector<char> list = {'a', 'b', 'c', 'd'};
    // Swapping 0 with 3 gives d b c a, 1 with itself changes nothing, and 2 with 3 gives d b a c.
    // The last position has nothing after it to swap with, so four items need three draws.
    scripted->ints = {3, 1, 3};
    IListExtensions::Shuffle(list);
    EXPECT_EQ(list, (std::vector<char>{'d', 'b', 'a', 'c'}));
    EXPECT_EQ(scripted->asked, (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}}));

    std::vector<int> empty;
    IListExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(RandomPickersTest, WeightedChoiceAtItsBandEdges) {
    const std::vector<std::pair<int, float>> bands = {{1, 74.6f}, {2, 21.5f}, {3, 1.9f}, {4, 1.6f}, {5, 0.4f}};
    auto weight = [](const std::pair<int, float>& band) { return band.second; };
    // The weights add up to 100, so the first four bands end at 0.746, 0.961, 0.98 and 0.996 of
    // the total: 0.75 is just past the first and picks 2. The last case is the largest float below
    // 1 and must still find band 5.
    const std::vector<std::pair<float, int>> cases = {{0.0f, 1}, {0.7f, 1}, {0.75f, 2}, {0.9f, 2}, {0.97f, 3},
                                                      {0.99f, 4}, {0.999f, 5}, {0.99999994f, 5}};
    for (const auto& [u, expected] : cases) {
        scripted->floats = {u};
        EXPECT_EQ(WeightedRandomGenerator::RandomElementByWeight(bands, weight).first, expected) << u;
    }
    const std::vector<std::pair<int, float>> none;
    // An empty list has no element to return, so the result is a value-initialised one.
    EXPECT_EQ(WeightedRandomGenerator::RandomElementByWeight(none, weight), (std::pair<int, float>{0, 0.0f}));
}

TEST_F(RandomPickersTest, SeededCycleHandsOutThePermutationThenStartsAnew) {
    // The permutation of seed 42 over three items is 0, 2, 1; of seed 43, 1, 0, 2.
    int cycle = 0;
    int seed = 42;
    // cycle is the next position in the permutation that seed fixes. Both belong to the caller and
    // are updated by the call, so keeping these two numbers is enough to carry on later.
    EXPECT_EQ(RewardDataHelperClass::GetNextRewardIndexes(1, 3, cycle, seed), std::vector<int>{0});
    EXPECT_EQ(cycle, 1);
    EXPECT_EQ(RewardDataHelperClass::GetNextRewardIndex(3, cycle, seed), 2);
    EXPECT_EQ(cycle, 2);
    EXPECT_EQ(seed, 42);

    // At cycle 2 of 3 the call draws a new seed. The 1 it returns is the first entry of seed 43's
    // permutation, and cycle counts on from there.
    scripted->ints = {43};
    EXPECT_EQ(RewardDataHelperClass::GetNextRewardIndex(3, cycle, seed), 1);
    EXPECT_EQ(scripted->asked, (std::vector<std::pair<int, int>>{{0, INT_MAX}}));
    EXPECT_EQ(seed, 43);
    EXPECT_EQ(cycle, 1);

    // Stored cycle and seed replay the same indexes after a restart.
    int storedCycle = cycle;
    int storedSeed = seed;
    EXPECT_EQ(RewardDataHelperClass::GetNextRewardIndex(3, storedCycle, storedSeed), 0);
}

TEST_F(RandomPickersTest, SeededCycleDrawsASeedWhenItHasNone) {
    int cycle = 0;
    // Seed 0 means that none has been drawn yet; the call draws one and hands it back through this
    // variable.
    int seed = 0;
    scripted->ints = {42};
    EXPECT_EQ(RewardDataHelperClass::GetNextRewardIndexes(2, 5, cycle, seed).size(), 2u);
    EXPECT_EQ(seed, 42);
    EXPECT_EQ(cycle, 2);
}

TEST_F(RandomPickersTest, SeededCycleAskedForTooMuchOrForNothingStaysInRange) {
    testsupport::LogCapture log;
    int cycle = 0;
    int seed = 42;
    auto indexes = RewardDataHelperClass::GetNextRewardIndexes(5, 3, cycle, seed);
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Return Image Count Greater than Images Count"});

    // The first call moved the state, so it is set back. With no items, or none asked for, both
    // values must stay as they are.
    cycle = 0;
    seed = 42;
    EXPECT_TRUE(RewardDataHelperClass::GetNextRewardIndexes(1, 0, cycle, seed).empty());
    EXPECT_EQ(RewardDataHelperClass::GetNextRewardIndex(0, cycle, seed), std::nullopt);
    EXPECT_TRUE(RewardDataHelperClass::GetNextRewardIndexes(0, 3, cycle, seed).empty());
    EXPECT_EQ(cycle, 0);
    EXPECT_EQ(seed, 42);

    // A stored position outside the permutation starts a new cycle instead of reading past it.
    cycle = -4;
    scripted->ints = {42};
    EXPECT_EQ(RewardDataHelperClass::GetNextRewardIndex(3, cycle, seed), 0);
    EXPECT_EQ(cycle, 1);
}

TEST_F(RandomPickersTest, FreshRandomizerCanPickEveryItemAndKeepsCountsNormalised) {
    Randomizer randomizer;
    randomizer.ListCount = 3;
    randomizer.RandomNumbersCount = 3;
    // UniqueID is the prefix of the settings keys, with the item number after it, so randomizers
    // with different IDs keep separate counts.
    randomizer.UniqueID = "TravelCountries";
    scripted->ints = {0, 0, 0};  // positions 0, then 2 (moved into slot 0), then 1
    randomizer.Weighted_Randomizer();
    EXPECT_EQ(randomizer.OutputRandoms, (std::vector<int>{0, 2, 1}));
    // Each was picked once, so the counts are lowered back to 0.
    for (int item = 0; item < 3; ++item) EXPECT_EQ(settings->GetInt("TravelCountries" + std::to_string(item), -1), 0);
    EXPECT_EQ(randomizer.WeightedinputList, (std::vector<int>{0, 1, 2}));
}

TEST_F(RandomPickersTest, RandomizerFavoursTheLeastUsedItems) {
    engine::Log::SetDebugEnabled(true);
    testsupport::LogCapture log;
    settings->SetInt("U0", 4);
    settings->SetInt("U1", 2);
    settings->SetInt("U2", 3);
    Randomizer randomizer;
    randomizer.ListCount = 3;
    randomizer.RandomNumbersCount = 2;
    randomizer.UniqueID = "U";
    // Normalised to 2, 0, 1, the pool is 0, 1, 2, 1, 1, 2; positions 1 and 4 both hold item 1.
    scripted->ints = {1, 4};
    // The pool gives each item one entry plus one for every use it is behind the most used: item 0
    // gets 1, item 1 gets 3 and item 2 gets 2. After the first pick the last position, 5, fills
    // slot 1, so slot 4 still holds position 4.
    randomizer.Weighted_Randomizer();
    EXPECT_TRUE(log.Contains("Updated Weight 2"));
    // list holds the drawn pool positions, OutputRandoms the items found there.
    EXPECT_EQ(randomizer.list, (std::vector<int>{1, 4}));
    EXPECT_EQ(randomizer.OutputRandoms, (std::vector<int>{1, 1}));  // one item can come up twice in one call
    // Counts 2, 2, 1 after the picks, lowered to 1, 1, 0; the new pool lets item 2 catch up.
    EXPECT_EQ(settings->GetInt("U0"), 1);
    EXPECT_EQ(settings->GetInt("U1"), 1);
    EXPECT_EQ(settings->GetInt("U2"), 0);
    EXPECT_EQ(randomizer.WeightedinputList, (std::vector<int>{0, 1, 2, 2}));
}

TEST_F(RandomPickersTest, RandomizerAskedForMoreThanItsPoolFinishes) {
    Randomizer randomizer;
    randomizer.ListCount = 2;
    randomizer.RandomNumbersCount = 10;
    randomizer.UniqueID = "Few";
    // Ten picks are wanted from a pool of two entries, so picking has to end when the pool runs
    // out.
    randomizer.Weighted_Randomizer();
    auto picks = randomizer.OutputRandoms;
    std::sort(picks.begin(), picks.end());
    EXPECT_EQ(picks, (std::vector<int>{0, 1}));

    Randomizer empty;
    empty.RandomNumbersCount = 3;
    empty.UniqueID = "None";
    empty.Weighted_Randomizer();
    EXPECT_TRUE(empty.OutputRandoms.empty());
}

}  // namespace
