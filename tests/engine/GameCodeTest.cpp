/*
 * Checks that exceptions thrown by game code, whether in a component's hook, a click listener or
 * work posted to the dispatcher, are logged while the frame carries on. A test component writes
 * each hook into a trace shared with its sibling before it may throw, so the trace shows who still
 * ran. A LogCapture set up before anything can throw collects the errors, which the tests read
 * once the frames have run.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "UiPlacement.h"
#include "engine/Dispatcher.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

using Trace = std::vector<std::string>;

// Writes its hooks down and throws from the ones it is told to.
class Faulty : public engine::Component {
public:
    Faulty() = default;
    Faulty(Trace& trace, std::string name, std::string throwIn)
        : trace_(&trace), name_(std::move(name)), throwIn_(std::move(throwIn)) {}

protected:
    void Awake() override { Hook("Awake"); }
    void Start() override { Hook("Start"); }
    void Update() override { Hook("Update"); }

private:
    // Records before it throws, so a failing hook still shows in the trace; an empty throwIn_
    // matches no hook and lets them all pass.
    void Hook(const std::string& hook) {
        trace_->push_back(name_ + "." + hook);
        if (hook == throwIn_) throw std::invalid_argument(name_ + " refuses " + hook);
    }
    Trace* trace_ = nullptr;
    std::string name_;
    std::string throwIn_;
};

class GameCodeTest : public testsupport::EngineTest {};

TEST_F(GameCodeTest, WhatAHookThrowsIsLoggedAndTheFrameGoesOnWithTheOtherComponents) {
    for (const char* hook : {"Awake", "Start", "Update"}) {
        SCOPED_TRACE(hook);
        testsupport::LogCapture log;
        Trace trace;
        auto& scene = TestScene();
        scene.CreateRoot("First").AddComponent<Faulty>(trace, "first", hook);
        scene.CreateRoot("Second").AddComponent<Faulty>(trace, "second", "");
        Frames(2);
        // The same trace is expected whichever hook throws: a failed Awake or Start does not keep
        // the component from its later hooks, and a failed Update is called again in the second
        // frame.
        EXPECT_EQ(trace, (Trace{"first.Awake", "second.Awake", "first.Start", "second.Start", "first.Update",
                                "second.Update", "first.Update", "second.Update"}));
        const auto errors = log.Errors();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(std::string(hook) + " of First"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("first refuses " + std::string(hook)), std::string::npos) << errors[0];
        // The scene serves all three rounds, and trace dies with each one, so both components must
        // be gone before the round ends; the frame after Destroy carries that out.
        engine->Destroy(*scene.Find("First"));
        engine->Destroy(*scene.Find("Second"));
        Frames(1);
    }
}

TEST_F(GameCodeTest, AClickHandlerOrPostedWorkThatThrowsLeavesTheNextOnesToRun) {
    testsupport::LogCapture log;
    auto& root = testsupport::ScreenRoot(TestScene(), "Canvas");
    engine::Node& node = testsupport::Place(root, "Button", {0, 0, 100, 100});
    node.AddComponent<engine::Image>();
    int clicks = 0;
    auto& button = node.AddComponent<engine::Button>();
    button.onClick.AddListener([&] {
        if (++clicks == 1) throw std::out_of_range("a helper's argument check");
    });
    Frames(1);
    engine::Input::TapNode(node);
    Frames(2);
    engine::Input::TapNode(node);
    Frames(2);
    EXPECT_EQ(clicks, 2) << "the game went on and took the next tap";

    Trace ran;
    // Posted first, so the second piece of work shows that the queue goes on within the same
    // frame.
    engine::Dispatcher::Post([] { throw std::runtime_error("an answer's callback"); });
    engine::Dispatcher::Post([&] { ran.push_back("next"); });
    Frames(1);
    EXPECT_EQ(ran, Trace{"next"});

    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("a helper's argument check"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("an answer's callback"), std::string::npos) << errors[1];
}

}  // namespace
