#include "ManualClockTest.h"

#include "engine/Dispatcher.h"

namespace testsupport {

ManualClockTest::ManualClockTest() {
    engine::Dispatcher::Clear();
    engine::Clock::Install(clock);
}

ManualClockTest::~ManualClockTest() {
    engine::Dispatcher::Clear();
    engine::Clock::Install(nullptr);
}

void ManualClockTest::Seconds(double seconds) {
    clock->AdvanceSeconds(seconds);
    engine::Dispatcher::Drain();
}

}  // namespace testsupport
