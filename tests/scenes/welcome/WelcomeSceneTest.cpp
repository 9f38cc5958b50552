#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "scenes/boot/SceneRegistry.h"
#include "scenes/welcome/WelcomeSceneBuilder.h"

namespace {

// The first scene as a normal start loads it, on the run's services.
class WelcomeSceneTest : public testsupport::GameTest {
protected:
    WelcomeSceneTest() {
        engine->Scenes().LoadScene(vellora::SceneRegistry::FirstScene());
        Frames(1);  // the first frame lays the scene out
    }

    std::string TextAt(const std::string& path) {
        engine::Node* node = engine->Scenes().Find(path);
        if (!node || !node->GetComponent<engine::Text>()) return "<no text at " + path + ">";
        return node->GetComponent<engine::Text>()->GetText();
    }

    void Tap(const std::string& path) {
        engine::Node* node = engine->Scenes().Find(path);
        ASSERT_NE(node, nullptr) << path;
        engine::Input::TapNode(*node);
        Frames(2);  // the press and the release
    }
};

TEST_F(WelcomeSceneTest, TheGameStartsInTheWelcomeSceneShowingItsName) {
    EXPECT_EQ(vellora::SceneRegistry::FirstScene(), vellora::WelcomeSceneBuilder::SceneName);
    EXPECT_EQ(engine->Scenes().ActiveScene()->Name(), "Welcome");
    EXPECT_EQ(TextAt("WelcomeScreen/Placeholder/Title"), "Vellora");
    EXPECT_EQ(TextAt("WelcomeScreen/Placeholder/Status"), "Not pressed yet");
}

TEST_F(WelcomeSceneTest, EveryTapOnTheButtonIsCountedOnceAndNothingElseTakesTaps) {
    engine::Node* button = engine->Scenes().Find("WelcomeScreen/Placeholder/StartButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(engine::Input::TakesTap(*button));
    for (const char* other : {"WelcomeScreen/Placeholder/Title", "WelcomeScreen/Placeholder/Status",
                              "WelcomeScreen/Background"}) {
        EXPECT_FALSE(engine::Input::TakesTap(*engine->Scenes().Find(other))) << other;
    }
    Tap("WelcomeScreen/Placeholder/StartButton");
    EXPECT_EQ(TextAt("WelcomeScreen/Placeholder/Status"), "Pressed 1 time");
    // The label lies over the button face; a tap on it reaches the button.
    Tap("WelcomeScreen/Placeholder/StartButton/Label");
    EXPECT_EQ(TextAt("WelcomeScreen/Placeholder/Status"), "Pressed 2 times");
    Tap("WelcomeScreen/Placeholder/Title");
    EXPECT_EQ(TextAt("WelcomeScreen/Placeholder/Status"), "Pressed 2 times");
}

}  // namespace
