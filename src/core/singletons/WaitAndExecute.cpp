/*
 * Hands each action to a DeplayCall routine, which runs on this component, not the caller's.
 */
#include "core/singletons/WaitAndExecute.h"

#include <utility>

#include "core/singletons/DeplayCall.h"

namespace vellora {

void WaitAndExecute::ExecuteAfterDelay(float waitTime, std::function<void()> action) {
    StartRoutine(DeplayCall::DelayStart(waitTime, std::move(action)));
}

}  // namespace vellora
