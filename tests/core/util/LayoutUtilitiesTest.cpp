/*
 * Exercises small layout helpers: setting the sides of a rectangle, comparing vectors after
 * rounding, and switching the nodes held in a map. The node test needs a scene, so it runs on the
 * engine fixture, while the others work on plain values.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "core/util/DictionaryExtension.h"
#include "core/util/RectExtension.h"
#include "core/util/VectorUtils.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

using namespace vellora;

TEST(RectExtensionTest, SetsBothSidesOrOne) {
    engine::RectTransform rect;
    RectExtension::SetRect(rect, 30.0f, 40.0f);
    EXPECT_EQ(rect.sizeDelta, (engine::Vector2{30.0f, 40.0f}));
    RectExtension::SetWidth(rect, 12.0f);
    EXPECT_EQ(rect.sizeDelta, (engine::Vector2{12.0f, 40.0f}));
    RectExtension::SetHeight(rect, 7.5f);
    EXPECT_EQ(rect.sizeDelta, (engine::Vector2{12.0f, 7.5f}));
}

TEST(VectorUtilsTest, ComparesAfterRoundingHalvesToEven) {
    EXPECT_TRUE(VectorUtils::Equals({1.234f, 5.0f}, {1.231f, 5.004f}, 2));
    EXPECT_FALSE(VectorUtils::Equals({1.234f, 5.0f}, {1.236f, 5.0f}, 2));
    // 0.125 and 0.375 are exact halves: they go to 0.12 and 0.38.
    EXPECT_TRUE(VectorUtils::Equals({0.125f, 0.0f}, {0.12f, 0.0f}, 2));
    EXPECT_TRUE(VectorUtils::Equals({0.375f, 0.0f}, {0.38f, 0.0f}, 2));
    // At 0 decimals 2.5 goes to 2 and -2.5 to -2, while 3.5 goes to 4 and so differs from 3.
    EXPECT_TRUE(VectorUtils::Equals({2.5f, -2.5f}, {2.0f, -2.0f}, 0));
    EXPECT_FALSE(VectorUtils::Equals({3.5f, 0.0f}, {3.0f, 0.0f}, 0));
}

enum class Panel { Home = 0, Shop = 1, Feed = 2 };

class DictionaryExtensionTest : public testsupport::EngineTest {};

TEST_F(DictionaryExtensionTest, ShowsOnlyTheChosenObject) {
    auto& scene = TestScene();
    auto& root = scene.CreateRoot("Root");
    std::map<Panel, engine::Ref<engine::Node>> panels = {
        {Panel::Home, &root.AddChild("Home")}, {Panel::Shop, &root.AddChild("Shop")}};

    DictionaryExtension::DisableAllEnableOne(panels, Panel::Shop);
    EXPECT_FALSE(panels[Panel::Home]->ActiveSelf());
    EXPECT_TRUE(panels[Panel::Shop]->ActiveSelf());

    // Switching both nodes on first gives the next call something to undo: with a key the map
    // lacks, it still turns them all off, and logs an error besides.
    DictionaryExtension::SetDictObjects(panels, true);
    EXPECT_TRUE(panels[Panel::Home]->ActiveSelf());

    testsupport::LogCapture log;
    DictionaryExtension::DisableAllEnableOne(panels, Panel::Feed);
    EXPECT_FALSE(panels[Panel::Home]->ActiveSelf());
    EXPECT_FALSE(panels[Panel::Shop]->ActiveSelf());
    ASSERT_EQ(log.Errors().size(), 1u);
    // Only the start is compared because the rest holds a type name, whose spelling depends on the
    // toolchain. The enum key appears as its number, 2.
    EXPECT_TRUE(log.Errors()[0].starts_with("Could not find 2 in dictionarystd::map<"));

    std::map<std::string, engine::Node*> named = {{"home", &root.AddChild("Other")}};
    DictionaryExtension::DisableAllEnableOne(named, std::string("gone"));
    EXPECT_TRUE(log.Errors()[1].starts_with("Could not find gone in dictionary"));
}

}  // namespace
