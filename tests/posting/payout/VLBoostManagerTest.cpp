/*
 * Feeds scripted random floats to the boost manager and reads the multipliers it hands to the
 * display, which checks the range without chance.
 */
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "core/data/DataFolder.h"
#include "posting/payout/VLBoostManager.h"
#include "progression/rewards/ScriptedFloats.h"

namespace vellora {
namespace {

class BoostDisplay final : public RewardDisplay {
public:
    std::vector<float> boosts;
    void CollectStarted() override {}
    void DisplayReward(int) override {}
    void BoostImage(float multiplier) override { boosts.push_back(multiplier); }
};

class VLBoostManagerTest : public testsupport::EngineTest {
protected:
    // Declared ahead of the components, so the scripted source is already in the scope when the
    // boost manager is created.
    std::shared_ptr<testsupport::ScriptedFloats> random =
        scope.Use<engine::Random>(std::make_shared<testsupport::ScriptedFloats>());
    engine::Node& node = TestScene().CreateRoot("Boost");
    BoostDisplay& display = node.AddComponent<BoostDisplay>();
    VLBoostManager& boost = node.AddComponent<VLBoostManager>();
};

TEST_F(VLBoostManagerTest, TheMultiplierSpansTheRangeBothEndsIncluded) {
    boost.Load(DataFolder::Find() / VLBoostManager::DataFile);
    boost.DisplayImage = &display;
    // The draws map linearly onto 0.5 to 1.5: 0.3 gives 0.5 + 0.3 * 1.0 = 0.8.
    random->floats = {0.0f, 1.0f, 0.3f};
    for (int i = 0; i < 3; ++i) boost.BoostReward();
    ASSERT_EQ(display.boosts.size(), 3u);
    EXPECT_EQ(display.boosts[0], 0.5f);
    EXPECT_EQ(display.boosts[1], 1.5f);
    EXPECT_FLOAT_EQ(display.boosts[2], 0.8f);
}

}  // namespace
}  // namespace vellora
