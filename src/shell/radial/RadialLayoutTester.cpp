/*
 * Gives the controller one logging action per caption; `sprites` must match `captions` in length,
 * with two entries or more, for Setup to accept them.
 */
#include "shell/radial/RadialLayoutTester.h"

#include "engine/Log.h"

namespace vellora {

void RadialLayoutTester::Start() {
    if (!controller) return;
    std::vector<std::function<void()>> actions;
    for (const std::string& caption : captions) {
        actions.push_back([caption] { engine::Log::Debug(caption); });
    }
    controller->Setup(captions, sprites, actions, showCaptions, true, std::nullopt, true, true);
}

}  // namespace vellora
