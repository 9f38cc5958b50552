/*
 * Waits `delay` seconds from the first start, then deactivates the whole node, not just this
 * component.
 */
#include "shell/widgets/AutoDisableAfterDelay.h"

#include "engine/Node.h"

namespace vellora {

void AutoDisableAfterDelay::Start() { StartRoutine(DisableLater()); }

engine::Routine AutoDisableAfterDelay::DisableLater() {
    co_await engine::WaitForSeconds{delay};
    GetNode().SetActive(false);
}

}  // namespace vellora
