#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Dispatcher.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"

namespace {

// A screen that keeps what reaches it on its own members, as the game's components do.
class Screen : public engine::Component {
public:
    std::string heard;
    int clicks = 0;
};

class GuardTest : public testsupport::EngineTest {};

TEST_F(GuardTest, ACallbackRunsWithItsArgumentsWhileItsOwnerLivesAndNeverAfter) {
    auto& node = TestScene().CreateRoot("Screen");
    auto& screen = node.AddComponent<Screen>();
    std::function<void(const std::string&)> answer =
        engine::Guard(screen, [&screen](const std::string& text) { screen.heard += text; });
    // A later answer, as a service gives it.
    engine::Dispatcher::Post([answer] { answer("first"); });
    Frames(1);
    EXPECT_EQ(screen.heard, "first");

    engine->Destroy(node);
    Frames(1);
    ASSERT_EQ(TestScene().Find("Screen"), nullptr);
    // The freed screen is not touched (the sanitizer build reports any touch).
    engine::Dispatcher::Post([answer] { answer("late"); });
    Frames(1);
    answer("direct");
}

TEST_F(GuardTest, AControlThatOutlivesTheObjectItDrivesStopsDrivingIt) {
    auto& button = TestScene().CreateRoot("Button").AddComponent<engine::Button>();
    auto& node = TestScene().CreateRoot("Screen");
    auto& screen = node.AddComponent<Screen>();
    int presses = 0;
    button.onClick.AddListener(engine::Guard(screen, [&screen, &presses, own = 0]() mutable {
        ++own;  // a callback may keep state of its own
        screen.clicks = own;
        ++presses;
    }));
    button.Press();
    button.Press();
    EXPECT_EQ(screen.clicks, 2);
    engine->Destroy(node);
    Frames(1);
    button.Press();
    EXPECT_EQ(presses, 2);
}

}  // namespace
