/*
 * Checks two promises of the UI components: instantiating a prefab copies their settings but not
 * their listeners, and setters bring values outside the range back into it. The first test sets up
 * a prefab outside the scene, instantiates it under a scene node and compares the two; the second
 * reads values back through the getters.
 */
#include <limits>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using UiTest = testsupport::EngineTest;

TEST_F(UiTest, InstantiatedControlsKeepTheirStateButNotTheirListeners) {
    auto& scene = TestScene();
    engine::Node prefab("Row");
    auto& button = prefab.AddComponent<engine::Button>();
    button.SetInteractable(false);
    int originalClicks = 0;
    // Counts through a reference, so a listener that had been carried over to the copy would show
    // up in this same counter.
    button.onClick.AddListener([&] { ++originalClicks; });
    auto& label = prefab.AddChild("Label").AddComponent<engine::Text>();
    label.SetText("Claim");
    label.SetFontSize(30);
    label.SetColor({1, 0, 0, 1});
    prefab.AddComponent<engine::Image>().SetSprite("icons/coin.png");

    auto& copy = engine->Instantiate(prefab, scene.CreateRoot("List"));
    auto* copiedButton = copy.GetComponent<engine::Button>();
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_FALSE(copiedButton->Interactable());
    EXPECT_EQ(copiedButton->onClick.ListenerCount(), 0u);
    copiedButton->Press();
    EXPECT_EQ(originalClicks, 0);
    auto* copiedLabel = copy.Find("Label")->GetComponent<engine::Text>();
    EXPECT_EQ(copiedLabel->GetText(), "Claim");
    EXPECT_EQ(copiedLabel->FontSize(), 30);
    EXPECT_EQ(copiedLabel->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(copy.GetComponent<engine::Image>()->Sprite(), "icons/coin.png");
    // Changing the copy must leave the prefab's text alone, as further rows may be made from it.
    copiedLabel->SetText("Claimed");
    EXPECT_EQ(label.GetText(), "Claim");
}

TEST_F(UiTest, SettersKeepValuesInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float given, expected;
    };
    engine::Node node("N");
    auto& image = node.AddComponent<engine::Image>();
    auto& group = node.AddComponent<engine::CanvasGroup>();
    // NaN has its own case because every ordered comparison with it is false, so a plain range
    // check can let it through; it must become 0.
    for (Case c : {Case{-0.5f, 0.0f}, Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{nan, 0.0f}}) {
        image.SetFillAmount(c.given);
        group.SetAlpha(c.given);
        EXPECT_EQ(image.FillAmount(), c.expected) << c.given;
        EXPECT_EQ(group.Alpha(), c.expected) << c.given;
    }
    auto& text = node.AddComponent<engine::Text>();
    // Size 0 is raised to 1, the smallest size a text keeps.
    text.SetFontSize(0);
    EXPECT_EQ(text.FontSize(), 1);
}

}  // namespace
