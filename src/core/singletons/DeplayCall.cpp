/*
 * Runs a function after a wait, keeping its own copy meanwhile.
 */
#include "core/singletons/DeplayCall.h"

namespace vellora {

engine::Routine DeplayCall::DelayStart(float delaySeconds, Function function) {
    co_await engine::WaitForSeconds{delaySeconds};
    if (function) function();
}

}  // namespace vellora
