/*
 * Hands out ids from a counter kept in the stored settings, while the list of recent ids lives
 * only in this object's memory.
 */
#include "core/devtools/IDManagerData.h"

#include <algorithm>

#include "platform/settings/Settings.h"

namespace vellora {

int IDManagerData::LastID() { return platform::Settings::Current().GetInt(LastIDKey, -1); }

void IDManagerData::LastID(int id) { platform::Settings::Current().SetInt(LastIDKey, id); }

int IDManagerData::CreateID() {
    // A restarted count will hand out 0 again, so ids listed under the old count must go first.
    if (LastID() == -1) Ids.clear();
    const int id = LastID() + 1;
    LastID(id);
    Ids.push_back(id);
    while (!Ids.empty() && static_cast<long long>(Ids.size()) > storageCapacity) Ids.erase(Ids.begin());
    return id;
}

void IDManagerData::DeleteID(int id) {
    // The stored counter is untouched, so a deleted id is not handed out again.
    if (auto at = std::find(Ids.begin(), Ids.end(), id); at != Ids.end()) Ids.erase(at);
}

int IDManagerData::FindID(int id) const {
    auto at = std::find(Ids.begin(), Ids.end(), id);
    return at == Ids.end() ? -1 : static_cast<int>(at - Ids.begin());
}

}  // namespace vellora
