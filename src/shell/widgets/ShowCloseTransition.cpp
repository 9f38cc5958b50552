/*
 * Invokes the closeTransition event from Start if the flag is set.
 */
#include "shell/widgets/ShowCloseTransition.h"

namespace vellora {

void ShowCloseTransition::Start() {
    if (closeTransitionAtStart) closeTransition.Invoke();
}

}  // namespace vellora
