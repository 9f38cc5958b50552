/*
 * Reports success from every storage hook, so the base class's map holds the only copy.
 */
#include "platform/settings/MemorySettingsStore.h"

namespace platform {

bool MemorySettingsStore::Persist(const std::string&, const SettingsValue&) { return true; }
bool MemorySettingsStore::PersistDeleteAll() { return true; }
bool MemorySettingsStore::FlushToStorage() { return true; }

}  // namespace platform
