/*
 * Checks the life of service slots: a default made on first read, a service installed over it, a
 * scoped one that gives way again, and a reset. Slots are reached through static calls, so their
 * contents would pass from one test to the next; each test therefore opens a ServicesScope first,
 * and the second test checks what its end clears.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesScope.h"
#include "engine/Clock.h"
#include "engine/Dispatcher.h"
#include "engine/ServiceSlot.h"
#include "engine/ServiceSlots.h"
#include "platform/config/Configuration.h"

namespace {

// A service of its own slot with a default it names, and one whose default is simply made.
class Greeter : public engine::ServiceSlot<Greeter> {
public:
    explicit Greeter(std::string word) : word(std::move(word)) {}
    static std::shared_ptr<Greeter> MakeDefault() { return std::make_shared<Greeter>("default"); }
    std::string word;
};

// Names no default of its own, so its slot has to make one with no arguments.
struct Counter {
    int count = 0;
};
using Counters = engine::ServiceSlot<Counter>;

bool Holds(const std::string& needle) {
    auto occupied = engine::ServiceSlots::Occupied();
    // Searches for a part of the name, since occupied slots are listed by type names that may
    // carry namespaces.
    return std::any_of(occupied.begin(), occupied.end(),
                       [&](const std::string& name) { return name.find(needle) != std::string::npos; });
}

TEST(ServiceSlotTest, ASlotHoldsItsDefaultUntilAServiceIsInstalledAndAScopedOnePutsBackWhatWasThere) {
    testsupport::ServicesScope scope;
    EXPECT_FALSE(Greeter::Occupied());
    EXPECT_EQ(Greeter::Current().word, "default") << "made on the first read, by the name the type gives";
    Greeter* made = &Greeter::Current();
    EXPECT_EQ(&Greeter::Current(), made) << "and kept";

    auto installed = std::make_shared<Greeter>("installed");
    Greeter::Install(installed);
    // Compares addresses, not words, to show that the slot gives out the very object installed and
    // no copy.
    EXPECT_EQ(&Greeter::Current(), installed.get());
    {
        Greeter::Scoped scoped(std::make_shared<Greeter>("scoped"));
        EXPECT_EQ(Greeter::Current().word, "scoped");
    }
    EXPECT_EQ(&Greeter::Current(), installed.get());

    Greeter::Reset();
    EXPECT_FALSE(Greeter::Occupied());
    EXPECT_EQ(Greeter::Current().word, "default");

    // The count survives to the next read only because both reads reach the same kept object.
    ++Counters::Current().count;
    EXPECT_EQ(Counters::Current().count, 1) << "a type without a default of its own is made with no arguments";
}

TEST(ServiceSlotTest, EndingAScopeEmptiesEverySlotTheDispatcherAndTheConfiguration) {
    {
        testsupport::ServicesScope scope;
        scope.Use<Greeter>(std::make_shared<Greeter>("used"));
        ++Counters::Current().count;
        scope.Configure({{"some.key", "value"}});
        // Posted and never run, so the dispatcher still has work waiting when the scope ends. Idle
        // below is then true because the scope dropped it.
        engine::Dispatcher::Post([] {});
        EXPECT_TRUE(Holds("Greeter"));
        EXPECT_TRUE(Holds("Counter"));
        EXPECT_TRUE(Holds("engine::Clock")) << "the scope's manual clock";
        EXPECT_EQ(&engine::Clock::Current(), scope.clock.get());
    }
    EXPECT_EQ(engine::ServiceSlots::Occupied(), std::vector<std::string>{});
    EXPECT_TRUE(engine::Dispatcher::Idle());
    EXPECT_EQ(platform::Configuration::GetString("some.key", "none"), "none");
}

}  // namespace
