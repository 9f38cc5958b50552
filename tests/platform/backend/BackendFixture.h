#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/Dispatcher.h"
#include "platform/backend/LocalBackendService.h"
#include "support/TempDir.h"

namespace platform {

// Simulated devices, each with its own folder, sharing one services.db; a manual clock.
class BackendFixture : public ::testing::Test {
protected:
    template <class T>
    struct Answer {
        std::optional<T> value;
        std::optional<BackendError> error;
    };

    BackendFixture() {
        engine::Dispatcher::Clear();
        engine::Clock::Install(clock);
    }
    ~BackendFixture() override {
        devices.clear();
        engine::Dispatcher::Clear();
        engine::Clock::Install(nullptr);
    }

    LocalBackendOptions Options(const std::string& device) const {
        LocalBackendOptions options;
        options.databaseFile = dir / "services.db";
        options.deviceFolder = dir / device;
        options.passwordIterations = 1000;  // the default is slow on purpose
        return options;
    }
    LocalBackendService& Device(const std::string& name) {
        auto& device = devices[name];
        if (!device) device = std::make_unique<LocalBackendService>(Options(name));
        return *device;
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
    void Restart(const std::string& name) {
        devices.erase(name);
        Device(name);
    }

    // Makes the request with callbacks that keep the answer, then runs one frame.
    template <class T, class Call>
    Answer<T> Await(Call call) {
        Answer<T> answer;
        call([&answer](const T& value) { answer.value = value; },
             [&answer](const BackendError& error) { answer.error = error; });
        engine::Dispatcher::Drain();
        return answer;
    }
    template <class Call>
    Answer<bool> AwaitDone(Call call) {
        Answer<bool> answer;
        call([&answer] { answer.value = true; }, [&answer](const BackendError& error) { answer.error = error; });
        engine::Dispatcher::Drain();
        return answer;
    }
    void Seconds(double seconds) {
        clock->AdvanceSeconds(seconds);
        engine::Dispatcher::Drain();
    }

    testsupport::TempDir dir;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::map<std::string, std::unique_ptr<LocalBackendService>> devices;
};

}  // namespace platform
