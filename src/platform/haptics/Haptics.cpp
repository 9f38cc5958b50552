#include "platform/haptics/Haptics.h"

#include "platform/haptics/LocalHaptics.h"

namespace platform {

namespace {
std::shared_ptr<Haptics>& Installed() {
    static std::shared_ptr<Haptics> haptics = std::make_shared<LocalHaptics>();
    return haptics;
}
}  // namespace

Haptics& Haptics::Current() { return *Installed(); }

void Haptics::Install(std::shared_ptr<Haptics> haptics) {
    Installed() = haptics ? std::move(haptics) : std::make_shared<LocalHaptics>();
}

}  // namespace platform
