/*
 * Moves the manual clock before draining the dispatcher, so drained work sees the new time.
 */
#include "ManualClockTest.h"

#include "engine/Dispatcher.h"

namespace testsupport {

void ManualClockTest::Seconds(double seconds) {
    clock->AdvanceSeconds(seconds);
    engine::Dispatcher::Drain();
}

}  // namespace testsupport
