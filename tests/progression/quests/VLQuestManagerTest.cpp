/*
 * Tests quests from draw to reward. A draw picks a kind, a goal and the player's total at that
 * moment, and keeps them in the settings, which is why progress is read through static methods.
 * Followers, credits and uploads progress by the change of a total, comments and likes by the
 * amounts a collected post reports. The ring's events decide when progress counts and when a fresh
 * quest may be drawn; the tests raise them by hand. Scripted random numbers choose the kind, and
 * remote content must be loaded before a draw.
 */
#include <cstdint>
#include <deque>
#include <memory>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/rings/StackableItemsSystem.h"
#include "core/services/Global.h"
#include "core/util/MathExtensions.h"
#include "engine/Random.h"
#include "platform/settings/Settings.h"
#include "posting/payout/VLRewardPlayer.h"
#include "progression/quests/VLQuestManager.h"
#include "shell/ShellServicesFixture.h"

namespace vellora {
namespace {

using QuestType = VLQuestData::QuestType;

// Whole numbers from a script (the lowest of the range once it runs out); every fraction is `fraction`.
class ScriptedKinds : public engine::RandomSource {
public:
    std::deque<int> ints;
    float fraction = 0.0f;
    // Ignores the upper bound, so a test has to push values that fit the range.
    int NextInt(int minInclusive, int) override {
        if (ints.empty()) return minInclusive;
        const int value = ints.front();
        ints.pop_front();
        return value;
    }
    float NextFloat01() override { return fraction; }
    float NextFloatBelowOne() override { return fraction; }
};

class VLQuestManagerTest : public testing::ShellServicesTest {
protected:
    VLQuestManagerTest() {
        // A draw needs this flag, so it is on by default here and one test turns it off.
        Global::isRemoteAssetsLoaded = true;
        // These totals, 2000 followers, 500 coins and 7 posts, are the starting points from which
        // the quests below measure progress.
        player.follower(2000);
        player.NormalCurrency(500);
        player.post(7);
        // No food slot is running, so progress counts from the first frame.
        ringData->InProgressRunning = false;
        // The ring is driven by hand: its node stays inactive, so only the test raises its events.
        engine::Node& ringNode = TestScene().CreateRoot("Timer");
        ringNode.SetActive(false);
        ring = &ringNode.AddComponent<StackableItemsSystem>();
        ring->itemsData = ringData;
    }
    // The flag is global and would otherwise leak into tests that run later.
    ~VLQuestManagerTest() override { Global::isRemoteAssetsLoaded = false; }

    // A manager as the main menu makes it, drawing its first quest (of `kind`) when it starts.
    VLQuestManager& Make(std::optional<QuestType> kind = QuestType::Followers) {
        // Pushed before the manager starts, because the draw takes the next number from the
        // script. Without a kind the script stays as it is.
        if (kind) random->ints.push_back(static_cast<int>(*kind));
        engine::Node& node = TestScene().CreateRoot("Quests");
        // Kept inactive while the fields are set, so the manager wakes up with its data, player
        // and ring in place.
        node.SetActive(false);
        auto& made = node.AddComponent<VLQuestManager>();
        made.questData = std::make_shared<VLQuestData>(player, rewards);
        made.PlayerData = &player;
        made.QuestRewardSystem = ring;
        node.SetActive(true);
        Frames(1);
        return made;
    }

    static std::uint64_t Progress() { return VLQuestData::QuestRewardCollected(); }

    std::shared_ptr<ScriptedKinds> random = scope.Use<engine::Random>(std::make_shared<ScriptedKinds>());
    VLPlayerData player;
    // Built from the player, so it must stay declared after it.
    VLRewardManager rewards{player};
    std::shared_ptr<StackableItemsData> ringData = std::make_shared<StackableItemsData>();
    StackableItemsSystem* ring = nullptr;
};

TEST_F(VLQuestManagerTest, ANewQuestTakesItsGoalAndStartingTotalFromItsKind) {
    random->fraction = 0.0f;  // every random point is its low end
    // The expected goals are computed from the reward manager's own low ends instead of fixed
    // numbers, so they follow its tables. The check for a goal above zero below keeps two zeros
    // from passing as equal.
    const auto followers = static_cast<std::uint64_t>(rewards.GetFollowersValue(RewardType::DressupV0, 0.0f));
    const auto coins = static_cast<std::uint64_t>(rewards.GetSilverValue(RewardType::DressupV0, 0.0f));
    const auto low = [this](RewardMetas metas) { return rewards.GetEndValue(metas, RewardType::FoodV0, false); };
    const struct {
        QuestType kind;
        std::uint64_t goal;
        std::uint64_t start;
    } cases[] = {
        {QuestType::Comments, MathExtensions::Round(3 * (low(RewardMetas::Comments) + followers), std::uint64_t{100}), 0},
        {QuestType::Likes, MathExtensions::Round(3 * (low(RewardMetas::Likes) + followers), std::uint64_t{100}), 0},
        {QuestType::Followers, static_cast<std::uint64_t>(MathExtensions::Round(3 * static_cast<int>(followers), 10)), 2000},
        {QuestType::Uploads, 5, 7},
        // Ten times the coin value, its fifth at the low end.
        {QuestType::Credits, MathExtensions::Round(10 * coins / 5, std::uint64_t{10}), 500},
    };
    for (const auto& each : cases) {
        // Closes the previous case's quest and leaves a stale progress of 33, which the new draw
        // has to set back to 0.
        VLQuestData::IsQuestAssigned(false);
        VLQuestData::QuestRewardCollected(33);
        random->ints.push_back(static_cast<int>(each.kind));
        VLQuestData(player, rewards).CreateQuest();
        EXPECT_EQ(VLQuestData::CurrentQuestType(), each.kind);
        EXPECT_EQ(VLQuestData::QuestRewardObjective(), each.goal) << static_cast<int>(each.kind);
        EXPECT_GT(VLQuestData::QuestRewardObjective(), 0u) << static_cast<int>(each.kind);
        // Kinds that follow a total remember it, such as 2000 followers; comments and likes are
        // added up piece by piece and start from 0.
        EXPECT_EQ(VLQuestData::QuestRewardPreviousAmount(), each.start) << static_cast<int>(each.kind);
        EXPECT_EQ(Progress(), 0u);
        EXPECT_TRUE(VLQuestData::IsQuestAssigned());
    }
}

TEST_F(VLQuestManagerTest, NoQuestIsDrawnBeforeTheRemoteContentIsLoaded) {
    Global::isRemoteAssetsLoaded = false;
    // Nothing is drawn at the start, so the kind pushed by Make stays in the script for the draw
    // at the end.
    VLQuestManager& quests = Make();
    ring->TimerReady.Invoke();
    EXPECT_FALSE(VLQuestData::IsQuestAssigned());
    // The ring's report was ignored as a whole and not remembered for later, so the ring has to
    // report again once the content is there.
    EXPECT_FALSE(quests.isQuestTimerReady);

    Global::isRemoteAssetsLoaded = true;
    ring->TimerReady.Invoke();
    EXPECT_TRUE(VLQuestData::IsQuestAssigned());
}

TEST_F(VLQuestManagerTest, TotalsCountTheirChangeSinceTheQuestWasDrawnAndNeverFallBelowNothing) {
    const struct {
        QuestType kind;
        void (*set)(VLPlayerData&, std::int64_t);
        std::vector<std::pair<std::int64_t, std::uint64_t>> steps;  // new total, progress
    } cases[] = {
        {QuestType::Followers, [](VLPlayerData& p, std::int64_t v) { p.follower(static_cast<std::uint64_t>(v)); },
         {{2050, 50}, {2120, 120}}},
        // Coins spent lower the progress to nothing, not round to a huge number; earning counts again.
        {QuestType::Credits, [](VLPlayerData& p, std::int64_t v) { p.NormalCurrency(static_cast<std::int32_t>(v)); },
         {{600, 100}, {300, 0}, {450, 150}}},
        {QuestType::Uploads, [](VLPlayerData& p, std::int64_t v) { p.post(static_cast<std::int32_t>(v)); },
         {{8, 1}, {9, 2}}},
    };
    for (const auto& each : cases) {
        VLQuestData::IsQuestAssigned(false);
        VLQuestManager& quests = Make(each.kind);
        for (const auto& [total, progress] : each.steps) {
            each.set(player, total);
            EXPECT_EQ(Progress(), progress) << static_cast<int>(each.kind) << " at " << total;
        }
        // Each pass makes a new manager for the same player, so the old one is switched off to
        // keep it from counting the next kind as well.
        quests.GetNode().SetActive(false);
    }
}

// The quest is about comments, so the 900 likes and the 3000 new followers must leave its progress
// at 4.
TEST_F(VLQuestManagerTest, ACollectedPostAddsItsCommentsOrLikesToTheirQuestOnly) {
    Make(QuestType::Comments);
    VLRewardPlayer::CommentsAdded.Invoke(4);
    VLRewardPlayer::LikesAdded.Invoke(900);
    player.follower(5000);
    EXPECT_EQ(Progress(), 4u);
}

TEST_F(VLQuestManagerTest, WhileAFoodSlotRunsProgressCountsOnlyOnceTheRingReportedAFinishedSlot) {
    // Set before the manager starts, so it begins in the state where progress is held back.
    ringData->InProgressRunning = true;
    Make(QuestType::Followers);
    player.follower(2100);
    EXPECT_EQ(Progress(), 0u);

    // The total counts from where the quest was drawn: the change while nothing counted is not lost.
    ring->TimerReady.Invoke();
    player.follower(2200);
    // 2200 - 2000 = 200, which includes the 100 followers gained while counting was off.
    EXPECT_EQ(Progress(), 200u);

    ring->TimerNotReady.Invoke();
    player.follower(2400);
    // Once the ring reports that it is not ready, counting stops again, but the progress reached
    // is kept.
    EXPECT_EQ(Progress(), 200u);
}

TEST_F(VLQuestManagerTest, AQuestLastsUntilRewardedThenTheNextFinishedSlotDrawsAFreshOne) {
    VLQuestManager& quests = Make(QuestType::Followers);
    player.follower(2300);
    // Waits in the script through the first report. Had that report drawn a quest, the kind would
    // have changed to Uploads.
    random->ints.push_back(static_cast<int>(QuestType::Uploads));
    ring->TimerReady.Invoke();
    EXPECT_EQ(VLQuestData::CurrentQuestType(), QuestType::Followers);
    EXPECT_EQ(Progress(), 300u);

    // Rewarding closes the quest but draws nothing; the next draw comes with the ring's next
    // report.
    quests.QuestRewarded();
    EXPECT_FALSE(VLQuestData::IsQuestAssigned());
    ring->TimerReady.Invoke();
    EXPECT_EQ(VLQuestData::CurrentQuestType(), QuestType::Uploads);
    EXPECT_EQ(Progress(), 0u);
}

TEST_F(VLQuestManagerTest, StoredValuesABrokenRunLeftAreReadSafely) {
    auto& settings = platform::Settings::Current();
    // An assigned quest whose kind number matches no kind and whose progress is not a number, as
    // damaged settings might hold.
    settings.SetInt(VLQuestData::AssignedKey, 1);
    settings.SetInt(VLQuestData::TypeKey, 9);
    settings.SetString(VLQuestData::CollectedKey, "lots");
    // Unreadable progress reads as 0 even before a manager has repaired anything.
    EXPECT_EQ(Progress(), 0u);

    testsupport::LogCapture log;
    Make(QuestType::Likes);  // the damaged quest is dropped and a new one drawn
    EXPECT_EQ(VLQuestData::CurrentQuestType(), QuestType::Likes);
    EXPECT_EQ(Progress(), 0u);
    EXPECT_TRUE(log.Contains("no quest kind"));
}

}  // namespace
}  // namespace vellora
