/*
 * Keeps one list of the service slots, in the order they first held something, through which all
 * can be named or emptied without knowing their types.
 */
#include "engine/ServiceSlots.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

namespace {
std::vector<ServiceSlots::Entry>& Enlisted() {
    // Made on first use, so a slot filled during static initialization can already enlist.
    static std::vector<ServiceSlots::Entry> entries;
    return entries;
}

std::string Readable(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

void ServiceSlots::Enlist(Entry entry) { Enlisted().push_back(entry); }

std::vector<std::string> ServiceSlots::Occupied() {
    std::vector<std::string> names;
    for (const Entry& entry : Enlisted()) {
        if (entry.occupied()) names.push_back(Readable(*entry.type));
    }
    return names;
}

// The entries stay listed, because a slot enlists only once and may be filled again.
void ServiceSlots::ResetAll() {
    auto& entries = Enlisted();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->reset();
}

}  // namespace engine
