/*
 * Supplies a new LocalHaptics as the default service on each call.
 */
#include "platform/haptics/Haptics.h"

#include "platform/haptics/LocalHaptics.h"

namespace platform {

std::shared_ptr<Haptics> Haptics::MakeDefault() { return std::make_shared<LocalHaptics>(); }

}  // namespace platform
