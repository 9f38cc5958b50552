#include "platform/mobile/MobileServicesRuntime.h"

namespace platform {

namespace {
std::shared_ptr<MobileServicesRuntime>& Installed() {
    static std::shared_ptr<MobileServicesRuntime> runtime = std::make_shared<MobileServicesRuntime>();
    return runtime;
}
}  // namespace

void MobileServicesRuntime::Initialize() {
    ++initializeCalls_;
    initialized_ = true;
}

MobileServicesRuntime& MobileServicesRuntime::Current() { return *Installed(); }

void MobileServicesRuntime::Install(std::shared_ptr<MobileServicesRuntime> runtime) {
    Installed() = runtime ? std::move(runtime) : std::make_shared<MobileServicesRuntime>();
}

}  // namespace platform
