/*
 * Runs the id allocator through creation, listing and deletion, logging the ids as it goes;
 * IdManagerData must be set beforehand.
 */
#include "core/devtools/TestingIDManager.h"

#include <string>

#include "engine/Log.h"

namespace vellora {

namespace {
constexpr int TrialIds = 1000;
}

void TestingIDManager::Start() {
    if (testIDManager) RunTrial();
}

void TestingIDManager::RunTrial() {
    IDManagerData& ids = *IdManagerData;
    auto logListed = [&ids] {
        for (int id : ids.Ids) engine::Log::Debug("Found " + std::to_string(id));
    };
    for (int i = 0; i < TrialIds; ++i) engine::Log::Debug("Created " + std::to_string(ids.CreateID()));
    logListed();
    // With a capacity of 100 and a fresh count, only 900 to 999 are still listed here.
    for (int id = 0; id < TrialIds; ++id) ids.DeleteID(id);
    logListed();
}

}  // namespace vellora
