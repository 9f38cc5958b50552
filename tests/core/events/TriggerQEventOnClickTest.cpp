/*
 * Tests a component that turns clicks on the button of its own node into a chosen event on the
 * bus. A click passes from Press through the component to the bus and on to a listener that counts
 * it in backClicks. The component takes up its work when it starts, so a frame is run before the
 * first press.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "core/events/EventManager.h"
#include "core/events/TriggerQEventOnClick.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"

namespace {

using vellora::EventManager;
using vellora::EVENTS;
using vellora::TriggerQEventOnClick;

class TriggerQEventOnClickTest : public testsupport::EngineTest {
protected:
    engine::Button& MakeBackButton(engine::Node& node) {
        auto& button = node.AddComponent<engine::Button>();
        node.AddComponent<TriggerQEventOnClick>().eventToTrigger = EVENTS::ON_BACK_BUTTON_CLICKED;
        return button;
    }
    void CountBackClicks(EventManager& bus) {
        bus.AddListener(EVENTS::ON_BACK_BUTTON_CLICKED, bus, [this] { ++backClicks; });
    }
    int backClicks = 0;
};

TEST_F(TriggerQEventOnClickTest, AClickTriggersTheEventFromStartUntilTheComponentIsDestroyed) {
    auto& scene = TestScene();
    auto& bus = scene.CreateRoot("Bus").AddComponent<EventManager>();
    CountBackClicks(bus);
    auto& node = scene.CreateRoot("Back");
    auto& button = MakeBackButton(node);

    Frames(1);
    button.Press();
    EXPECT_EQ(backClicks, 1);

    // Only the component is destroyed; the button stays and can still be pressed. The count
    // staying at 1 shows that the link to the button went with the component.
    engine->Destroy(*node.GetComponent<TriggerQEventOnClick>());
    Frames(1);
    button.Press();
    EXPECT_EQ(backClicks, 1);
}

TEST_F(TriggerQEventOnClickTest, ACopiedButtonTriggersThroughItsOwnCopy) {
    auto& scene = TestScene();
    CountBackClicks(scene.CreateRoot("Bus").AddComponent<EventManager>());
    auto& templateNode = scene.CreateRoot("Template");
    templateNode.SetActive(false);
    // The copy has to listen to the button beside it. Linked to the template's button, which is
    // never pressed, it would leave the count at 0.
    MakeBackButton(templateNode);

    auto& copy = engine->Instantiate(templateNode, scene);
    copy.SetActive(true);
    Frames(1);
    copy.GetComponent<engine::Button>()->Press();
    EXPECT_EQ(backClicks, 1);
}

TEST_F(TriggerQEventOnClickTest, WithoutABusOrAButtonNothingHappensButAWarning) {
    auto& scene = TestScene();
    // Capturing starts before the nodes are made, so messages from the start of the components are
    // caught too.
    testsupport::LogCapture log;
    auto& button = MakeBackButton(scene.CreateRoot("Back"));
    // The two nodes lack different things: the first has a button but finds no bus, the second has
    // no button.
    scene.CreateRoot("Bare").AddComponent<TriggerQEventOnClick>();
    Frames(1);
    button.Press();
    EXPECT_TRUE(log.Contains("no event bus"));
    EXPECT_TRUE(log.Contains("has no button"));
}

}  // namespace
