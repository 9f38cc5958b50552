#pragma once
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "GameScope.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"

namespace testsupport {

// A test of the game as the program runs it: the run's services over temporary folders (GameScope), with its
// engine; frames advance by a fixed 1/60 s. Nodes are found by scene path, as the driver's scripts name them.
class GameTest : public ::testing::Test {
protected:
    GameTest() = default;
    // The run's configuration file holds `configuration` (GameScope).
    explicit GameTest(nlohmann::json configuration) : scope(std::move(configuration)) {}

    void Frames(int count, float delta = 1.0f / 60.0f) { RunFrames(*engine, count, delta); }
    void Seconds(double seconds) { RunSeconds(*engine, seconds); }

    engine::Node& At(const std::string& path) { return NodeAt(*engine, path); }
    std::string TextAt(const std::string& path) { return At(path).GetComponent<engine::Text>()->GetText(); }
    // Whether the main menu's view `view` shows.
    bool Visible(const std::string& view) { return platform::Views::Current().IsVisible("MainMenu", view); }
    // Taps the node at `path` as a player would (it must take the tap), then lets `settle` seconds pass for
    // what the tap started (the default covers a panel's show).
    void Tap(const std::string& path, double settle = 0.6) {
        engine::Node& node = At(path);
        const engine::Node* top = engine::Input::RaycastTopmost(node.WorldRect().Center());
        ASSERT_TRUE(engine::Input::TakesTap(node))
            << path << " takes no tap" << (top ? " (topmost there: " + top->Path() + ")" : std::string());
        engine::Input::TapNode(node);
        Seconds(settle);
    }

    GameScope scope;
    const std::shared_ptr<engine::ManualClock>& clock = scope.clock;
    engine::Engine* const engine = &scope.Engine();
};

}  // namespace testsupport
