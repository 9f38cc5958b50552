#pragma once
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

// Every service slot (ServiceSlot<T>) that has held something, so that the end of a run, or of a test, can
// empty them all and check that nothing is left. Main thread only.
class ServiceSlots {
public:
    // The type names of the slots that hold a service now, installed or made as the default on first use.
    static std::vector<std::string> Occupied();
    // Empties every slot, the one filled last first; the next read of a slot makes its default afresh.
    static void ResetAll();

    // A slot enlists itself the first time it holds a service.
    struct Entry {
        const std::type_info* type;
        bool (*occupied)();
        void (*reset)();
    };
    static void Enlist(Entry entry);
};

}  // namespace engine
