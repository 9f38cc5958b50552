/*
 * Counts each initialisation and marks the run time as initialised; a repeated call only raises
 * the count.
 */
#include "platform/mobile/MobileServicesRuntime.h"

namespace platform {

void MobileServicesRuntime::Initialize() {
    ++initializeCalls_;
    initialized_ = true;
}

}  // namespace platform
