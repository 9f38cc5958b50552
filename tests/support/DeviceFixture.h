#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Dispatcher.h"
#include "support/ManualClockTest.h"
#include "support/TempDir.h"

namespace testsupport {

// Simulated devices of one local service, each with its own folder, sharing one services.db; a manual clock.
// `Error` is what the service's failure callbacks receive.
template <class Service, class Options, class Error>
class DeviceFixture : public ManualClockTest {
protected:
    template <class T>
    struct Answer {
        std::optional<T> value;
        std::optional<Error> error;
    };

    virtual Options DeviceOptions(const std::string& device) const {
        Options options;
        options.databaseFile = dir / "services.db";
        options.deviceFolder = dir / device;
        return options;
    }
    Service& Device(const std::string& name) {
        auto& device = devices[name];
        if (!device) device = std::make_unique<Service>(DeviceOptions(name));
        return *device;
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
             [&answer](const Error& error) { answer.error = error; });
        engine::Dispatcher::Drain();
        return answer;
    }
    template <class Call>
    Answer<bool> AwaitDone(Call call) {
        Answer<bool> answer;
        call([&answer] { answer.value = true; }, [&answer](const Error& error) { answer.error = error; });
        engine::Dispatcher::Drain();
        return answer;
    }

    TempDir dir;
    // Destroyed before the clock and the dispatcher queue are undone.
    std::map<std::string, std::unique_ptr<Service>> devices;
};

}  // namespace testsupport
