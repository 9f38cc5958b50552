#pragma once
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"

namespace testsupport {

// What one test shares with the rest of the program, made for the test and undone after it. While it lives:
// a manual clock in the clock slot, the services the test puts in slots of its own (Use) and the configuration
// it sets (Configure). When it ends: every service slot empty (engine::ServiceSlots), nothing left to dispatch,
// an empty configuration and debug logging off, so the next test starts from nothing this one left. A test
// makes one scope (the fixtures EngineTest, ManualClockTest and GameTest hold one) and never installs or resets
// a slot by hand; GameScope is the same scope with the game's own services in it.
class ServicesScope {
public:
    ServicesScope();
    ~ServicesScope();
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

    // Puts `service` in the slot `Slot` (platform::Views, platform::Settings, engine::Random, ...) until the scope
    // ends, over whatever it held; returns the service.
    template <class Slot, class Service>
    std::shared_ptr<Service> Use(std::shared_ptr<Service> service) {
        installs_.push_back(std::make_shared<typename Slot::Scoped>(service));
        return service;
    }

    // The configuration values for the rest of the scope.
    void Configure(nlohmann::json values);

    const std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();

private:
    std::vector<std::shared_ptr<void>> installs_;
};

}  // namespace testsupport
