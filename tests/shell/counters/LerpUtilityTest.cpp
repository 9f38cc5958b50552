/*
 * Tests the easing curves as plain functions, then the shared LerpUtility component that runs
 * timed blends and count-ups as routines. The instance is created on first use and lives in the
 * persistent scene, so the routine test starts its work on it and steps frames until the targets
 * are reached.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "shell/counters/LerpUtility.h"

namespace vellora {
namespace {

using Style = LerpUtility::LerpStyle;

TEST(LerpUtilityStyleTest, EachStyleEasesFromZeroToOne) {
    const struct {
        Style style;
        // The expected value halfway: EaseOut is already at about 0.707, EaseIn only at about
        // 0.293, and Exponential at 0.5 squared, 0.25.
        float half;
    } cases[] = {{Style::Linear, 0.5f},      {Style::EaseOut, std::sin(0.25f * 3.14159265f)},
                 {Style::EaseIn, 1.0f - std::cos(0.25f * 3.14159265f)},
                 {Style::Exponential, 0.25f}, {Style::Smoothstep, 0.5f},
                 {Style::Smootherstep, 0.5f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(LerpUtility::LerpStyleFinder(c.style, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(LerpUtility::LerpStyleFinder(c.style, 0.5f), c.half, 1e-6f);
        EXPECT_NEAR(LerpUtility::LerpStyleFinder(c.style, 1.0f), 1.0f, 1e-6f);
    }
    EXPECT_THROW(LerpUtility::LerpStyleFinder(static_cast<Style>(6), 0.5f), std::invalid_argument);
}

class LerpUtilityTest : public testsupport::EngineTest {};

TEST_F(LerpUtilityTest, OneInstanceSurvivesAndASecondDestroysItself) {
    LerpUtility& first = LerpUtility::Instance();
    EXPECT_EQ(first.GetNode().Name(), "LerpUtility");
    EXPECT_EQ(first.GetNode().GetScene(), &engine->Scenes().PersistentScene());
    engine::Node& second = TestScene().CreateRoot("Another");
    second.AddComponent<LerpUtility>();
    Frames(1);
    // The duplicate takes its whole node with it, not just the component.
    EXPECT_EQ(TestScene().Find("Another"), nullptr);
    EXPECT_EQ(&LerpUtility::Instance(), &first);
}

TEST_F(LerpUtilityTest, BlendsAndCountUpsEndOnTheirTargets) {
    LerpUtility& utility = LerpUtility::Instance();
    std::vector<float> values;
    utility.StartRoutine(LerpUtility::BasicLerpContoller([&](float v) { values.push_back(v); }, 10.0f, 20.0f, 0.5f,
                                                         Style::Smoothstep, 0.1f));
    auto& text = TestScene().CreateRoot("Likes").AddComponent<engine::Text>();
    // Each step pairs a duration with a share of the total in percent: 40% of 2000 gives 800 after
    // the first half second, and the other 60% brings it to 2000, shown as "2K".
    utility.StartRoutine(utility.LerpAndPopController({{0.5f, 40}, {0.5f, 60}}, 2000, 0.0f, text, 0, " likes", 0.1f));
    Frames(30);
    EXPECT_EQ(text.GetText(), "800 likes");
    Frames(40);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 20.0f);
    // The blend may pause between frames but must not step backwards.
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
    EXPECT_EQ(text.GetText(), "2K likes");
}

}  // namespace
}  // namespace vellora
