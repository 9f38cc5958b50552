#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/LocalBackendService.h"
#include "support/DeviceFixture.h"

namespace platform {

// Simulated devices, each with its own folder, sharing one services.db; a manual clock.
class BackendFixture : public testsupport::DeviceFixture<LocalBackendService, LocalBackendOptions, BackendError> {
protected:
    LocalBackendOptions DeviceOptions(const std::string& device) const override {
        auto options = DeviceFixture::DeviceOptions(device);
        options.passwordIterations = 1000;  // the default is slow on purpose
        return options;
    }
    // A device whose client is ready.
    LocalBackendService& Ready(const std::string& name) {
        auto& device = Device(name);
        if (!device.IsReady()) {
            auto ready = AwaitDone([&](auto ok, auto fail) { device.WhenReady(ok, fail); });
            EXPECT_TRUE(ready.value) << (ready.error ? ready.error->message : "no answer");
        }
        return device;
    }
};

}  // namespace platform
