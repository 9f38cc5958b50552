#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/services/Global.h"
#include "core/devtools/StackableEventsTesting.h"
#include "core/rings/RingFixture.h"
#include "engine/Node.h"

namespace vellora::testing {
namespace {

class StackableEventsTestingTest : public RingTest {
protected:
    StackableEventsTestingTest() { Global::SetDebug(true); }  // as in a run with the developer tools
};

TEST_F(StackableEventsTestingTest, ItHearsTheRingOnlyWhileEnabledAndLeavesTheRingsDisplayAsItWas) {
    StackableItemsSystem& ring = Start(Data("dev", 3));
    ring.DisplayList(false);  // as the boards read it
    engine::Node& node = TestScene().CreateRoot("Listener");
    node.SetActive(false);
    auto& listener = node.AddComponent<StackableEventsTesting>();
    listener.timedRewardSystem = &ring;

    testsupport::LogCapture log;
    node.SetActive(true);
    EXPECT_TRUE(log.Contains("Test Function Called"));
    ring.Ready.Invoke();
    EXPECT_TRUE(log.Contains("Ring ready; slot statuses: "));
    // The boards address slots by the list without the empty ones; hearing the ring must not change that.
    EXPECT_FALSE(ring.DisplayEmptyEvents());

    node.SetActive(false);
    const std::size_t heard = log.Lines().size();
    ring.Ready.Invoke();
    EXPECT_EQ(log.Lines().size(), heard);
}

}  // namespace
}  // namespace vellora::testing
