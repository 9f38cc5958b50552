#pragma once
#include <functional>
#include <string_view>

#include "core/singletons/SerializedSingleton.h"

namespace vellora {

// Runs actions after a delay on the persistent instance, so they fire even when the screen that asked for them
// is gone meanwhile. An action that reaches an object which may be destroyed by then captures an engine::Ref to
// it and checks it first.
class WaitAndExecute : public SerializedSingleton<WaitAndExecute> {
public:
    static constexpr std::string_view TypeName = "WaitAndExecute";

    // Calls `action` once `waitTime` seconds of game time have passed, in a later frame even for 0; returns at
    // once. There is no cancelling; an empty action does nothing.
    void ExecuteAfterDelay(float waitTime, std::function<void()> action);
};

}  // namespace vellora
