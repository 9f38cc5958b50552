#pragma once
#include <memory>

#include "engine/ServiceSlot.h"

namespace platform {

// The mobile-services package's run time, initialised once per run before its modules are used. Its modules
// start on their own (the notification module through its scheduler); on this machine the run time has
// nothing to start and only keeps whether the game initialised it. Main thread only.
class MobileServicesRuntime : public engine::ServiceSlot<MobileServicesRuntime> {
public:
    bool IsInitialized() const { return initialized_; }
    void Initialize();
    // How often Initialize was called (the game calls it only while not initialised).
    int InitializeCalls() const { return initializeCalls_; }

private:
    bool initialized_ = false;
    int initializeCalls_ = 0;
};

}  // namespace platform
