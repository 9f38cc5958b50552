/*
 * Checks how a counter rolls from one value to another while its node pops and sounds play. The
 * table test calls the planning function directly; the others start a roll-up, step the engine by
 * seconds or frames, then read the text, the node's scale and the audio records. Plain roll-ups
 * are started by one call on the popup system, while the stepped and jiggling ones return a
 * routine that has to be started on a component. That component's node can go away mid-run, so
 * several tests check what an early end leaves behind.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioManager.h"
#include "shell/counters/VLPopupSystem.h"
#include "shell/widgets/PopEffect.h"

namespace vellora {
namespace {

using Plan = VLPopupSystem::PopPlan;
// Unsigned addition wraps, so a decrease travels through the same add parameter as an increase:
// 500 + (2^64 - 50) comes out as 450.
constexpr std::uint64_t Down50 = ~std::uint64_t{49};  // 2^64 - 50: the wrapped decrease of 50

// The expected pops are the smaller of the distinct texts and the pops of minimum length that fit,
// and the duration is total / pops capped at the maximum. From 100 to 105 there are 5 texts, so 5
// pops of 0.2 s. From 0 to a million 1.0 / 0.1 allows 10. A 0.25 s step with a 0.1 s minimum fits
// 2, and 0.125 s is capped to 0.1 s. A total too short for one pop still gets one, as long as the
// total itself.
TEST(VLPopupSystemPlanTest, PopsComeFromTheDistinctStepTextsAndAreClampedNeverRejected) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        std::uint64_t initial, add;
        float total, minimum, maximum;
        Plan plan;
    } cases[] = {
        {"top bar 100 to 105", 100, 5, 1.0f, 0.1f, 0.3f, {5, 0.2f}},
        {"0 to a million", 0, 1'000'000, 1.0f, 0.1f, 0.3f, {10, 0.1f}},
        {"equal short texts collapse", 1000, 10, 1.0f, 0.1f, 0.3f, {2, 0.3f}},
        {"nothing to add", 7, 0, 1.0f, 0.1f, 0.3f, {0, 0.0f}},
        {"500 down to 450", 500, Down50, 1.0f, 0.1f, 0.3f, {10, 0.1f}},
        {"below the minimum: fewer pops", 0, 400, 1.0f, 0.3f, 0.5f, {3, 1.0f / 3.0f}},
        {"premium step of 0.25 s", 0, 450, 0.25f, 0.1f, 0.1f, {2, 0.1f}},
        {"total shorter than the minimum", 0, 5, 0.05f, 0.1f, 0.3f, {1, 0.05f}},
        {"zero minimum: at most MaxPopCount", 0, 1'000'000, 1.0f, 0.0f, 0.3f, {1000, 0.001f}},
        {"negative minimum", 0, 50, 1.0f, -0.1f, 0.3f, {1, 0.3f}},
        {"NaN minimum", 0, 50, 1.0f, nan, 0.3f, {1, 0.3f}},
        {"negative maximum", 100, 5, 1.0f, 0.1f, -1.0f, {5, 0.0f}},
    };
    for (const auto& c : cases) {
        const Plan plan = VLPopupSystem::PlanPops(c.initial, c.add, c.total, c.minimum, c.maximum);
        EXPECT_EQ(plan.pops, c.plan.pops) << c.name;
        // Durations are quotients such as 1/3, so they are compared with a tolerance, small enough
        // to still tell 0.001 s from zero.
        EXPECT_NEAR(plan.popDuration, c.plan.popDuration, 1e-6f) << c.name;
    }
}

// A text on a counter node, the pop sounds, and a seeded random source.
class VLPopupSystemTest : public testsupport::EngineTest {
protected:
    // The default member initialisers further down run before this body, so audio already exists
    // when the sound groups are added. Both groups that the tests name have to be registered here.
    VLPopupSystemTest() {
        audio->AddSoundGroup("PopupSFX");
        audio->AddSoundGroup("PremiumPopupSFX");
        scope.Use<platform::AudioManager>(audio);
        scope.Use<engine::Random>(std::make_shared<engine::SeededRandom>(17));
        counter = &TestScene().CreateRoot("Canvas").AddChild("Coins");
        text = &counter->AddComponent<engine::Text>();
        // The host sits on a root of its own, so a test can deactivate it and end its routines
        // without deactivating the counter.
        host = &TestScene().CreateRoot("RewardScreen").AddComponent<Host>();
    }
    // A screen that starts the stepped roll-ups.
    class Host : public engine::Component {};

    // Engine frame of each recorded sound, in the order of the records; the differences between
    // neighbours give the spacing of the pops.
    std::vector<std::int64_t> SoundFrames() const {
        std::vector<std::int64_t> frames;
        for (const auto& record : audio->Records()) frames.push_back(record.frame);
        return frames;
    }
    const std::string& Shown() const { return text->GetText(); }

    std::shared_ptr<platform::AudioManager> audio = std::make_shared<platform::AudioManager>();
    engine::Node* counter = nullptr;
    engine::Text* text = nullptr;
    Host* host = nullptr;
};

TEST_F(VLPopupSystemTest, TheTopBarRollUpCountsOverOneSecondWithFivePopSounds) {
    auto& system = VLPopupSystem::Instance();
    // The system lives on its own node in the persistent scene, not in the scene that holds the
    // counter.
    EXPECT_EQ(system.GetNode().Name(), "PopupSystem");
    EXPECT_EQ(system.GetNode().GetScene(), &engine->Scenes().PersistentScene());
    system.CreatePopString(*counter, 100, 5, 1.0f, 0.1f, 0.3f, " coins", "PopupSFX", 0.2f);
    EXPECT_EQ(Shown(), "100 coins");
    // Halfway through, 2.5 of the 5 have been added and the text shows the whole part, 102.
    Seconds(0.5);
    EXPECT_EQ(Shown(), "102 coins");
    // At 0.95 s the value is about 104.75, so the final text must not be there yet; the next 0.1 s
    // crosses the end.
    Seconds(0.45);
    EXPECT_NE(Shown(), "105 coins");
    Seconds(0.1);
    EXPECT_EQ(Shown(), "105 coins");

    const auto frames = SoundFrames();
    ASSERT_EQ(frames.size(), 5u);
    // A pop lasts 0.2 s, which is 12 frames at 60 frames a second. One frame of slack covers a pop
    // boundary that falls between two frames.
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_NEAR(frames[i] - frames[i - 1], 12, 1);
    Seconds(1.0);
    EXPECT_EQ(counter->Rect().localScale, (engine::Vector2{1.0f, 1.0f})) << "every pop restores the scale";
}

TEST_F(VLPopupSystemTest, ATotalThatIsNotAPositiveNumberWritesTheFinalTextAtOnce) {
    const float totals[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    for (float total : totals) {
        // Resetting the text keeps the result of the previous total from satisfying the check for
        // this one.
        text->SetText("old");
        VLPopupSystem::Instance().CreatePopString(*counter, 100, 5, total, 0.1f, 0.3f, "", "PopupSFX", 0.2f);
        EXPECT_EQ(Shown(), "105") << total;
    }
    // Half a second would be enough for a roll-up still running in the background to play a sound.
    Seconds(0.5);
    EXPECT_TRUE(audio->Records().empty());
}

// Adding 0 gives a plan of 0 pops with a duration of 0, so the text is written at once and the
// scale stays untouched.
TEST_F(VLPopupSystemTest, NothingToAddWritesTheInitialValueWithoutPopsOrSound) {
    VLPopupSystem::Instance().CreatePopString(*counter, 42, 0, 1.0f, 0.1f, 0.3f, "", "PopupSFX", 0.2f);
    EXPECT_EQ(Shown(), "42");
    Frames(2);
    EXPECT_EQ(counter->Rect().localScale, (engine::Vector2{1.0f, 1.0f}));
    EXPECT_TRUE(audio->Records().empty());
}

// Halfway down from 500 to 450 the text reads 475. An interpolation that took the wrapped amount
// as a huge increase would show something far larger.
TEST_F(VLPopupSystemTest, AWrappedDecreaseRollsDown) {
    VLPopupSystem::Instance().CreatePopString(*counter, 500, Down50, 1.0f, 0.1f, 0.3f, "", "", 0.0f);
    Seconds(0.5);
    EXPECT_EQ(Shown(), "475");
    Seconds(0.6);
    EXPECT_EQ(Shown(), "450");
}

// Pops of at least 0.3 s fit three times into 1.0 s, so the plan is 3 pops of 1/3 s, hence three
// sounds. The shortened plan must not log an error or keep the text from reaching 400.
TEST_F(VLPopupSystemTest, APopDurationBelowTheMinimumIsClampedAndTheTextStillEnds) {
    testsupport::LogCapture log;
    VLPopupSystem::Instance().CreatePopString(*counter, 0, 400, 1.0f, 0.3f, 0.5f, "", "PopupSFX", 0.2f);
    Seconds(1.1);
    EXPECT_EQ(Shown(), "400");
    EXPECT_EQ(SoundFrames().size(), 3u);
    EXPECT_TRUE(log.Errors().empty());
}

// Both roll-ups have 5 pops of 0.2 s that fall on the same frames, so sounding each one separately
// would leave 10 records instead of 5.
TEST_F(VLPopupSystemTest, RollUpsStartedTogetherShareOnePopSoundPerFrame) {
    auto& other = counter->Parent()->AddChild("Money").AddComponent<engine::Text>();
    auto& system = VLPopupSystem::Instance();
    system.CreatePopString(*counter, 100, 5, 1.0f, 0.1f, 0.3f, "", "PopupSFX", 0.2f);
    system.CreatePopString(other.GetNode(), 10, 5, 1.0f, 0.1f, 0.3f, "", "PopupSFX", 0.2f);
    Seconds(1.2);
    EXPECT_EQ(SoundFrames().size(), 5u);
    EXPECT_EQ(other.GetText(), "15");
}

// A padding of 0.1 s follows each step, and three more close the roll-up. The steps therefore run
// from 0 to 0.5, 0.6 to 0.9 and 1.0 to 1.2, and completion comes at about 1.2 + 0.1 + 0.3 = 1.6 s,
// between the checks at 1.55 and 1.65.
TEST_F(VLPopupSystemTest, TheSteppedRollUpSplitsTheAmountAndEndsExactlyOnTheTotal) {
    int completed = 0;
    // A scale other than 1 shows that pops return to the scale the node had, not to a fixed one.
    counter->Rect().localScale = {2.0f, 2.0f};
    host->StartRoutine(VLPopupSystem::Instance().CreatePopString(
        *counter, 0, 100, 0.1f, 0.1f, {{0.5f, 50}, {0.3f, 30}, {0.2f, 20}}, "", 0.1f, "PopupSFX", 0.2f,
        [&] { ++completed; }));
    Seconds(0.55);
    EXPECT_EQ(Shown(), "50");
    Seconds(0.45);  // 1.0: the second step ended at 0.9
    EXPECT_EQ(Shown(), "80");
    Seconds(0.35);  // 1.35: the remainder of 20 ended at 1.2
    EXPECT_EQ(Shown(), "100");
    Seconds(0.2);
    EXPECT_EQ(completed, 0) << "three paddings after the last step";
    Seconds(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(counter->Rect().localScale, (engine::Vector2{2.0f, 2.0f}));
}

// Two pops of 0.1 s fit into each 0.25 s step. The callback adds the whole amount, so the final
// 450 also shows that it ran exactly once.
TEST_F(VLPopupSystemTest, AStepThatCouldNotPopInTimeStillCreditsItsCompletion) {
    // Steps of 0.25 s with pops of exactly 0.1 s: each step is clamped instead of ending the roll-up.
    int credited = 0;
    host->StartRoutine(VLPopupSystem::Instance().CreatePopString(
        *counter, 0, 450, 0.1f, 0.1f, {{0.25f, 40}, {0.25f, 60}}, "", 0.05f, "PremiumPopupSFX", 0.2f,
        [&] { credited += 450; }));
    Seconds(1.0);
    EXPECT_EQ(Shown(), "450");
    EXPECT_EQ(credited, 450);
}

// With no steps only the three closing paddings remain, 0.3 s in all, which lies between the
// checks at 0.25 and 0.35. The text is not written, not even with the initial value.
TEST_F(VLPopupSystemTest, AnEmptyStepListOnlyWaitsAndCompletes) {
    int completed = 0;
    host->StartRoutine(VLPopupSystem::Instance().CreatePopString(*counter, 0, 100, 0.1f, 0.3f, {}, "", 0.1f, "", 0,
                                                                 [&] { ++completed; }));
    Seconds(0.25);
    EXPECT_EQ(completed, 0);
    Seconds(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Shown().empty());
}

// Ending the routine from outside must still write the total, restore the scale and run the
// callback. Otherwise the counter would stay on a partial value and whatever waits for completion
// would hang.
TEST_F(VLPopupSystemTest, ASteppedRollUpEndedEarlyFinishesAtOnceAndCompletesOnce) {
    int completed = 0;
    host->StartRoutine(VLPopupSystem::Instance().CreatePopString(
        *counter, 0, 1000, 0.1f, 0.3f, {{1.0f, 50}, {1.0f, 50}}, "", 0.1f, "PopupSFX", 0.2f,
        [&] { ++completed; }));
    Seconds(0.3);
    host->GetNode().SetActive(false);  // the screen that started it goes away
    Frames(2);
    EXPECT_EQ(Shown(), "1K");
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(counter->Rect().localScale, (engine::Vector2{1.0f, 1.0f}));
    // Remembering the number of sounds and then waiting past the planned length of both steps
    // shows that nothing keeps running after the early end.
    const std::size_t sounds = audio->Records().size();
    Seconds(3.0);
    EXPECT_EQ(Shown(), "1K") << "the step that was rolling was stopped";
    EXPECT_EQ(audio->Records().size(), sounds);
    EXPECT_EQ(completed, 1);
}

TEST_F(VLPopupSystemTest, TheJigglingCounterSettlesOnItsValue) {
    int completed = 0;
    std::vector<std::string> shown;
    host->StartRoutine(VLPopupSystem::Instance().PopString(*text, 450, {1.05f, 1.05f}, 0.25f, 15,
                                                           "PremiumPopupSFX", [&] { ++completed; }));
    // The bound of 150 frames turns a routine that does not complete into a failed check instead
    // of an endless loop. The text is sampled before each frame and only when it changed, so shown
    // counts changes rather than frames.
    for (int frame = 0; frame < 150 && completed == 0; ++frame) {
        if (shown.empty() || shown.back() != Shown()) shown.push_back(Shown());
        Frames(1);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Shown(), "450");
    EXPECT_GE(shown.size(), 10u) << "it jiggles on the way";
    ASSERT_EQ(audio->Records().size(), 1u);
    EXPECT_EQ(audio->Records()[0].sound, "PremiumPopupSFX");
    Seconds(0.5);
    EXPECT_EQ(counter->Rect().localScale, (engine::Vector2{1.0f, 1.0f}));
}

// Half a second in, the counter is still jiggling, so the value, the scale and the callback must
// all come from the early end.
TEST_F(VLPopupSystemTest, AJigglingCounterEndedEarlyWritesItsValueAndCompletes) {
    int completed = 0;
    host->StartRoutine(VLPopupSystem::Instance().PopString(*text, 450, {1.05f, 1.05f}, 0.25f, 15, "",
                                                           [&] { ++completed; }));
    Seconds(0.5);
    host->GetNode().SetActive(false);
    Frames(2);
    EXPECT_EQ(Shown(), "450");
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(counter->Rect().localScale, (engine::Vector2{1.0f, 1.0f}));
}

// The second pop starts while the first has the node at a changed scale. Taking that scale as the
// one to restore would leave the counter permanently off 2.0, and repeated pops would let it drift
// further.
TEST_F(VLPopupSystemTest, PopsRestoreTheScaleAndRejectDurationsThatNeverEnd) {
    counter->Rect().localScale = {2.0f, 2.0f};
    PopEffect::PopTransform(*counter, 0.3f);
    Seconds(0.1);
    EXPECT_NE(counter->Rect().localScale, (engine::Vector2{2.0f, 2.0f}));
    PopEffect::PopTransform(*counter, 0.3f);  // completes the first, then remembers the scale it restored
    Seconds(0.4);
    EXPECT_EQ(counter->Rect().localScale, (engine::Vector2{2.0f, 2.0f}));

    // PopText writes the plain number, 1250, whereas the roll-up above shortens 1000 to 1K.
    PopEffect::PopText(1250, *counter);
    EXPECT_EQ(Shown(), "1250");
    Seconds(0.4);
    EXPECT_EQ(counter->Rect().localScale, (engine::Vector2{2.0f, 2.0f})) << "the punch springs back";

    counter->SetActive(false);
    PopEffect::PopTransform(*counter, 0.3f);
    Seconds(0.1);
    EXPECT_EQ(counter->Rect().localScale, (engine::Vector2{2.0f, 2.0f})) << "an inactive text does not pop";

    const struct {
        float duration;
        const char* error;
    } rejected[] = {{std::numeric_limits<float>::infinity(), "Pop Transform Duration is Infinity"},
                    {std::numeric_limits<float>::quiet_NaN(), "Pop Transform Duration is NaN"}};
    // The counter is still inactive here, so the exception also shows that a bad duration is
    // rejected even where no pop would run.
    for (const auto& r : rejected) {
        try {
            PopEffect::PopTransform(*counter, r.duration);
            ADD_FAILURE() << r.error;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), r.error);
        }
    }
}

}  // namespace
}  // namespace vellora
