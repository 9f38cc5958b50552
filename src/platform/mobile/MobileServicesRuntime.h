#pragma once
#include <memory>

namespace platform {

// The mobile-services package's run time, initialised once per run before its modules are used. Its modules
// start on their own (the notification module through its scheduler); on this machine the run time has
// nothing to start and only keeps whether the game initialised it. Main thread only.
class MobileServicesRuntime {
public:
    bool IsInitialized() const { return initialized_; }
    void Initialize();
    // How often Initialize was called (the game calls it only while not initialised).
    int InitializeCalls() const { return initializeCalls_; }

    // Until one is installed (and after installing nullptr), a fresh one. The reference is good until the next
    // Install.
    static MobileServicesRuntime& Current();
    static void Install(std::shared_ptr<MobileServicesRuntime> runtime);

private:
    bool initialized_ = false;
    int initializeCalls_ = 0;
};

}  // namespace platform
