/*
 * A button puts a fresh trial component on a child node, replacing the one from the press before.
 */
#include "scenes/mainmenu/developer/TimedRewardTrialSectionBuilder.h"

#include <memory>

#include "core/devtools/TempTestingScript.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "scenes/mainmenu/developer/DeveloperRows.h"

namespace vellora {

namespace {

// The status line spells out "60 s" in its own text, so the two have to be changed together.
constexpr float TrialWaitSeconds = 60.0f;

}  // namespace

void TimedRewardTrialSectionBuilder::Build(engine::Node& section, engine::Node&) {
    DeveloperRows::Status(section, "Status", "A reward every 60 s since the timed reward's start; see the log");
    engine::Node& host = section.AddChild("Trial");
    // Shared by the copies of the listener and kept alive by them after Build returns. It starts
    // out empty, so the first press has nothing to destroy.
    auto running = std::make_shared<engine::Ref<TempTestingScript>>();
    DeveloperRows::Action(section, "StartButton", "Start the trial", [&host, running] {
        // Afresh each time: the trial's totals are worked out, and its checks begin, when it starts.
        if (TempTestingScript* old = running->Get()) engine::Engine::Current().Destroy(*old);
        auto& trial = host.AddComponent<TempTestingScript>();
        TempTestingScript::waitTime wait;
        wait.type = TempTestingScript::rewardType::TimedReward;
        wait.seconds = TrialWaitSeconds;
        trial.rewardWaitTime = {wait};
        *running = &trial;
    });
}

}  // namespace vellora
