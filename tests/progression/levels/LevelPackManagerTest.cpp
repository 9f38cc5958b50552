/*
 * Follows a level-pack offer through its whole life: asking tuning for a variant, showing the
 * card, setting reminders, and ending by purchase, close or timeout. SetLevelPack opens an offer
 * that stays pending until an answer picks the variant, and only then do the window and the card
 * begin. The offer's level, variant and time stamps live in the settings, so they outlast a
 * manager and are read through static methods. Tests therefore move the clock, destroy and remake
 * managers, or write settings directly, and then check the card, the stored values and the pending
 * reminders.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "platform/settings/Settings.h"
#include "progression/levels/LevelPackFixture.h"
#include "progression/shop/InAppPurchaserSystem.h"

namespace vellora {
namespace {

using Manager = LevelPackManager;

class LevelPackManagerTest : public testing::LevelPackTest {
protected:
    // A level-2 player whose offer of level 2 shows the third variant.
    Manager& ShownOffer() {
        // Tuning, followers and the prepared answer come before SetLevelPack, so that the question
        // it asks can be answered within the three frames below.
        StartTuning();
        Followers(3000);
        tuning->SetAnswer(LevelUpGameTune::QuestionId, "level_pack_3");
        Manager& manager = Make();
        manager.SetLevelPack(2, true);
        Frames(3);
        return manager;
    }

    // Turns pending reminders into readable lines ending in the whole seconds from now until they
    // fire. The difference is in ticks and the division drops fractions.
    std::vector<std::string> ReminderLines() {
        std::vector<std::string> lines;
        for (const auto& pending : channel->Pending()) {
            const std::int64_t in = (pending.notification.fireTime - clock->LocalTicks()) / engine::Clock::TicksPerSecond;
            lines.push_back(pending.notification.title + " | " + pending.notification.text + " | " + std::to_string(in));
        }
        return lines;
    }
};

TEST_F(LevelPackManagerTest, ANewLevelAsksForTheVariantAndShowsItsCardWindowAndReminders) {
    ShownOffer();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(price->GetText(), "$9.99");
    EXPECT_EQ(money->GetText(), "1.5K Money");
    EXPECT_EQ(gold->GetText(), "3K Gold");
    EXPECT_EQ(Badges(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Asks(), 1);
    EXPECT_EQ(Manager::CurrentLevelPack(), 2);
    // The stored variant counts from zero, so \"level_pack_3\" is 2.
    EXPECT_EQ(Manager::CurrentLevelPackType(), 2);
    EXPECT_EQ(StoredStamp(Manager::StartTimeKey), Now());
    // Reminders are placed back from the end of the 48-hour window, 172,800 seconds long. One day
    // before the end is 86,400 seconds from now, six hours before is 172,800 - 21,600 = 151,200,
    // and three hours before is 172,800 - 10,800 = 162,000.
    EXPECT_EQ(ReminderLines(), (std::vector<std::string>{"Level Pack 2 | One Day to go! | 86400",
                                                         "Level Pack 2 | 6 Hours to go! | 151200",
                                                         "Level Pack 2 | 3 Hours to go! | 162000"}));
}

// Badges fill from the last slot backwards, so one badge lights the third image. The third variant
// is left out here because the test above covers it.
TEST_F(LevelPackManagerTest, TheBadgesFollowTheVariantsRewardType) {
    const struct {
        const char* answer;
        std::vector<bool> badges;
    } cases[] = {
        {"level_pack_1", {false, false, false}},
        {"level_pack_2", {false, false, true}},
        {"level_pack_4", {true, true, true}},
    };
    StartTuning();
    Followers(3000);
    Manager& manager = Make();
    for (const auto& each : cases) {
        // An open offer would keep the next SetLevelPack from starting one, so the earlier case's
        // offer goes first.
        manager.RemoveLevelPack();
        tuning->SetAnswer(LevelUpGameTune::QuestionId, each.answer);
        manager.SetLevelPack(2, true);
        Frames(3);
        EXPECT_EQ(Badges(), each.badges) << each.answer;
    }
}

TEST_F(LevelPackManagerTest, AnotherLevelOrABoughtOrTooLowLevelStartsNoOffer) {
    Manager& manager = ShownOffer();
    // 10,000 followers make the player level 3, so the refusal below comes from the open level-2
    // offer and not from the player's level.
    Followers(10000);
    manager.SetLevelPack(3, true);
    Frames(3);
    EXPECT_EQ(Manager::CurrentLevelPack(), 2);
    EXPECT_EQ(Asks(), 1);

    manager.RemoveLevelPack();
    // Level 3 is marked as bought while no offer is open, so this time the purchase mark is what
    // stops it.
    Manager::SetLevelPackCompleted(3);
    manager.SetLevelPack(3, true);
    EXPECT_EQ(Manager::CurrentLevelPack(), 0);

    // Without followers the player is back at level 1, which has no offer. The question count
    // staying at 1 shows that neither the direct call nor the weekly check asked for a variant.
    Followers(0);
    manager.SetLevelPack(2, true);
    clock->AdvanceSeconds(8 * 24 * 3600.0);  // a week without an offer finds no level to offer
    Frames(2, 1.0f);
    EXPECT_EQ(Manager::CurrentLevelPack(), 0);
    EXPECT_EQ(Asks(), 1);
}

// Destroying the manager and making a new one stands for a restart, with the settings carrying the
// offer across. The variant comes from storage, so the tuning service is not asked a second time.
TEST_F(LevelPackManagerTest, ARestartShowsTheOfferAgainInItsOwnWindowWithoutNewReminders) {
    engine::Node* first = &ShownOffer().GetNode();
    // The card belongs to the fixture and outlives the manager. Hiding it by hand makes sure that
    // the new manager is the one that shows it.
    view->SetActive(false);
    engine->Destroy(*first);
    Frames(1);
    // Ten hours lie well inside the 48-hour window and before the first reminder at 24 hours, so
    // exactly the three original reminders must still be pending.
    clock->AdvanceSeconds(10 * 3600.0);
    Manager& again = Make();
    Frames(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(price->GetText(), "$9.99");
    EXPECT_EQ(channel->Pending().size(), 3u);
    EXPECT_EQ(Asks(), 1);
    EXPECT_EQ(StoredStamp(Manager::StartTimeKey), Now() - 10 * Hour);
    (void)again;
}

TEST_F(LevelPackManagerTest, ThePassingWindowEndsTheOfferAndAWeekAfterTheLastPurchaseBringsAnother) {
    ShownOffer();
    const std::uint64_t end = StoredStamp(Manager::EndTimeKey);  // the first start's stamp
    // One second past the 48-hour window.
    clock->AdvanceSeconds(48 * 3600.0 + 1);
    Frames(2, 1.0f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Manager::CurrentLevelPack(), 0);
    // Running out of time is not a purchase, so the stamp that the weekly wait counts from must
    // not move.
    EXPECT_EQ(StoredStamp(Manager::EndTimeKey), end);

    // Together with the step above this is 48 h + 1 s + 120 h, one second more than the 168 hours
    // of a week since that stamp.
    clock->AdvanceSeconds(5 * 24 * 3600.0);
    Frames(4, 1.0f);
    EXPECT_EQ(Manager::CurrentLevelPack(), 2);
    EXPECT_EQ(Asks(), 2);
    EXPECT_TRUE(Shown());
}

TEST_F(LevelPackManagerTest, APurchaseGrantsItsOwnVariantMarksTheOfferBoughtAndCancelsItsReminders) {
    Manager& manager = ShownOffer();
    // Empties the event list, so that the search at the end sees what the purchase reported and
    // nothing earlier.
    TakeEvents();
    // Buys variant index 1 while the card shows index 2. The amounts 20 and 2000 below belong to
    // the bought variant, so the grant follows the purchase and not the card.
    EXPECT_TRUE(manager.PurchaseLevelPack(1, "vellora.level_pack_2", 4.99f));
    Frames(60);  // the card's hide
    EXPECT_EQ(player.PremiumCurrency(), 20);
    EXPECT_EQ(player.NormalCurrency(), 2000);
    EXPECT_TRUE(Manager::IsLevelPackCompleted(2));
    EXPECT_EQ(platform::Settings::Current().GetInt("LevelPackStatus2"), 1);
    EXPECT_EQ(StoredStamp(Manager::EndTimeKey), Now());
    EXPECT_EQ(Manager::CurrentLevelPack(), 0);
    EXPECT_EQ(Manager::CurrentLevelPackType(), -1);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(channel->Pending().empty());
    // Gives the analytics report time to arrive before the events are taken.
    Frames(2);
    bool reported = false;
    for (const auto& event : TakeEvents()) {
        // Other events may arrive as well, so one match among them is enough.
        reported |= event == Event(ANALYTICS_EVENTS::LEVEL_PACK_PURCHASED, {{"level", 1}, {"packID", 1}});
    }
    EXPECT_TRUE(reported);
}

// The first report names a pack that does not exist and is logged without a grant. The last two
// are the same report delivered twice, so the player gets 40 and 4000 once and the repeat is
// logged.
TEST_F(LevelPackManagerTest, TheStoresReportsGrantOncePerPurchaseAndOnlyForAPack) {
    Manager& manager = ShownOffer();
    auto& gateway = TestScene().CreateRoot("Store").AddComponent<InAppPurchaserSystem>();
    gateway.levelPackManager = &manager;
    // Lets the gateway start before the store delivers its first report.
    Frames(1);
    testsupport::LogCapture log;
    shop->Deliver({"Level Pack 5", "vellora.level_pack_5", "$1", "five"});
    shop->Deliver({"Level Pack 4", "vellora.level_pack_4", "$24.99", "four"});
    shop->Deliver({"Level Pack 4", "vellora.level_pack_4", "$24.99", "four"});
    Frames(3);
    EXPECT_EQ(player.PremiumCurrency(), 40);
    EXPECT_EQ(player.NormalCurrency(), 4000);
    EXPECT_TRUE(log.Contains("which is no level pack"));
    EXPECT_TRUE(log.Contains("again"));
}

TEST_F(LevelPackManagerTest, BuyStartsTheStorePurchaseOfTheShownVariantAndGrantsNothingItself) {
    Manager& manager = ShownOffer();
    manager.BuyLevelPack();
    Frames(2);
    EXPECT_EQ(player.PremiumCurrency(), 0);
    ASSERT_FALSE(shop->Control().Calls().empty());
    // Product names count from one, so variant index 2 is bought as \"Level Pack 3\".
    EXPECT_EQ(shop->Control().Calls().back().arguments, (std::vector<std::string>{"Level Pack 3"}));
}

TEST_F(LevelPackManagerTest, TheCloseHidesTheCardForTheRunOnly) {
    Manager& manager = ShownOffer();
    manager.CloseLevelPackView();
    // Asking for the card again after a close must not bring it back, although the offer itself
    // stays open.
    manager.DisplayLevelPack();
    Frames(60);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Manager::CurrentLevelPack(), 2);
}

TEST_F(LevelPackManagerTest, APendingOfferOutlivesItsOldWindowUntilTheAnswerStartsANewOne) {
    Followers(3000);
    Manager& manager = Make();
    // 100 hours is more than twice the 48-hour window, so a pending offer judged by this stamp
    // would end at once.
    Manager::LevelPackStartTime(Now() - 100 * Hour);  // an earlier offer's window, long over
    manager.SetLevelPack(2, true);
    Frames(5, 1.0f);
    EXPECT_EQ(Manager::CurrentLevelPack(), 2);  // the service is not up yet: no answer, no time-out

    tuning->SetAnswer(LevelUpGameTune::QuestionId, "level_pack_2");
    StartTuning();
    Frames(3);
    EXPECT_EQ(Manager::CurrentLevelPackType(), 1);
    EXPECT_EQ(StoredStamp(Manager::StartTimeKey), Now());
    // Longer frames after the answer show that the card is now judged by the new stamp and not by
    // the old one.
    Frames(2, 1.0f);
    EXPECT_TRUE(Shown());
}

// No answer is prepared in the tuning service, so it stays silent; the wrong and late answers
// below are passed straight to SetLevelType.
TEST_F(LevelPackManagerTest, WrongMissingAndLateAnswers) {
    StartTuning();
    Followers(3000);
    Manager& manager = Make();
    testsupport::LogCapture log;

    // With no answer in the time-out the first variant shows.
    manager.SetLevelPack(2, true);
    Seconds(GameTuneManager::AskQuestionsTimeoutSeconds + 0.5);
    EXPECT_EQ(Manager::CurrentLevelPackType(), 0);
    EXPECT_EQ(price->GetText(), "$0.99");

    // A wrong answer is asked again twice, then the first variant shows.
    manager.RemoveLevelPack();
    manager.SetLevelPack(2, true);
    // Remembers the count, so that the question of the time-out part above does not enter the sum.
    const int asked = Asks();
    for (int i = 0; i < 3; ++i) manager.SetLevelType("level_pack_9");
    Frames(1);
    EXPECT_EQ(Asks(), asked + 2);
    EXPECT_EQ(Manager::CurrentLevelPackType(), 0);
    EXPECT_TRUE(log.Contains(Manager::WrongAnswerError));

    // An answer with no offer waiting changes nothing.
    manager.RemoveLevelPack();
    manager.SetLevelType("level_pack_4");
    EXPECT_EQ(Manager::CurrentLevelPack(), 0);
    // The late answer must not leave a stored variant behind without an offer; -1 means none.
    EXPECT_EQ(Manager::CurrentLevelPackType(), -1);
    EXPECT_TRUE(log.Contains("no offer waiting"));
}

TEST_F(LevelPackManagerTest, RemindersOnlyWhileThePlayerAllowsThemAndOnlyInsideTheWindow) {
    player.ShowNotification(false);
    ShownOffer();
    EXPECT_TRUE(channel->Pending().empty());
    // With no reminder scheduled there is no stored id either.
    EXPECT_EQ(Manager::LevelPackNotification(1), "");

    // A window of 5 hours keeps only the reminder 3 hours before its end.
    Manager& manager = *TestScene().Find("Packs")->GetComponent<Manager>();
    manager.RemoveLevelPack();
    player.ShowNotification(true);
    data.levelPackDays = 0;
    data.levelPackHours = 5;
    // A fresh manager starts with the five-hour data, and destroying the old one leaves a single
    // manager for the card.
    engine->Destroy(manager.GetNode());
    Frames(1);
    Manager& shorter = Make();
    tuning->SetAnswer(LevelUpGameTune::QuestionId, "level_pack_1");
    shorter.SetLevelPack(2, true);
    Frames(3);
    // Five hours less three is two hours, 7200 seconds from now. The one-day and six-hour
    // reminders would fall before the window began, so they are left out.
    EXPECT_EQ(ReminderLines(), (std::vector<std::string>{"Level Pack 2 | 3 Hours to go! | 7200"}));
}

TEST_F(LevelPackManagerTest, StoredValuesABrokenRunLeftReadByTheirRules) {
    platform::SettingsStore& stored = platform::Settings::Current();
    // There are four variants, indexes 0 to 3, so 7 reads as none.
    stored.SetInt(Manager::CurrentTypeKey, 7);
    EXPECT_EQ(Manager::CurrentLevelPackType(), -1);
    // Just below the lowest level with an offer, just above the highest level 15, and a negative
    // number: all read as no offer.
    for (int level : {1, 16, -3}) {
        stored.SetInt(Manager::CurrentLevelKey, level);
        EXPECT_EQ(Manager::CurrentLevelPack(), 0) << level;
    }
    // Text with a numeric beginning, which a lenient parse would take as 12. The getter rejects
    // it, answers with the present time and stores that, so the next read agrees.
    stored.SetString(Manager::StartTimeKey, "12ab");
    EXPECT_EQ(Manager::LevelPackStartTime(), Now());
    EXPECT_EQ(StoredStamp(Manager::StartTimeKey), Now());
    // Clearing has to cope with a stored reminder id that is no id at all.
    Manager::LevelPackNotification(1, "not-an-id");
    Followers(3000);
    Manager& manager = Make();
    EXPECT_NO_THROW(manager.ClearAll());
}

}  // namespace
}  // namespace vellora
