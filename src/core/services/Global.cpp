#include "core/services/Global.h"

#include "core/services/BeamableManager.h"
#include "core/services/GetSocialManager.h"
#include "engine/Log.h"

namespace vellora {

namespace {

#ifdef NDEBUG
constexpr bool DebugBuild = false;
#else
constexpr bool DebugBuild = true;
#endif

// The log holds the switch itself; it starts in the state of the build.
[[maybe_unused]] const bool debugAtStart = [] {
    engine::Log::SetDebugEnabled(DebugBuild);
    return DebugBuild;
}();

}  // namespace

bool Global::Debug() { return engine::Log::DebugEnabled(); }

void Global::SetDebug(bool debug) { engine::Log::SetDebugEnabled(debug); }

bool Global::IsAnonymous() {
    return !(BeamableManager::Instance().IsUserLoggedIn() && GetSocialManager::Instance().IsUserLoggedIn());
}

}  // namespace vellora
