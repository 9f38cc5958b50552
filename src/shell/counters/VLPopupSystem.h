#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "shell/counters/RewardTimeDistribution.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace vellora {

// Number roll-ups: a number on screen rolls from its old value to its new one while its text pops in rhythm
// and a pop sound plays (at most one pop sound starts in a frame, however many roll-ups run). The roll-ups run
// on one persistent host, so they go on while the screen that started them changes.
//
// Amounts are unsigned 64-bit and sums wrap modulo 2^64: a caller rolls a value down by passing the decrease
// as the two's-complement value of the negative difference. Texts are the short number texts followed by
// the caller's `postString`.
//
// A roll-up never fails: whatever durations it is given, its pop count and pop duration are clamped, its final
// text is written and its completion runs.
class VLPopupSystem : public engine::Component {
public:
    static constexpr const char* HostName = "PopupSystem";
    // More pops than this are never planned, whatever the durations.
    static constexpr std::size_t MaxPopCount = 1000;

    // How one roll-up pops: `pops` pops of `popDuration` seconds each.
    struct PopPlan {
        std::size_t pops = 0;
        float popDuration = 0.0f;
        bool operator==(const PopPlan&) const = default;
    };

    // The host, made on an object "PopupSystem" that survives scene loads when there is none.
    static VLPopupSystem& Instance();

    // The pops of a roll-up over `totalDuration` seconds (a positive number): one per distinct short text of
    // the ⌈total / minimum⌉ evenly spaced values (at most MaxPopCount), each lasting total / pops seconds,
    // shortened to `maximumPopDuration`. Where that would be shorter than `minimumPopDuration`, there are
    // instead as many pops as fit whole (at least one), so the pops still fill the total.
    static PopPlan PlanPops(std::uint64_t initialValue, std::uint64_t valueToAdd, float totalDuration,
                            float minimumPopDuration, float maximumPopDuration);

    // Rolls the text on `transform` from `initialValue` to `initialValue + valueToAdd` over the planned pops
    // (the pop duration × pops seconds), popping the node and playing `soundName` (when not empty) each pop.
    // A total that is not a positive number writes the final text at once.
    void CreatePopString(engine::Node& transform, std::uint64_t initialValue, std::uint64_t valueToAdd,
                         float totalDuration, float minimumPopDuration, float maximumPopDuration,
                         const std::string& postString, const std::string& soundName, float soundDuration);

    // A routine for the caller to start: walks `rewardTimeList`, rolling each step's `Amount` percent of
    // `valueToAdd` over the step's `Time` (the last step the remainder, so it always ends on the total) and
    // waiting `Time` + `timePadding` per step; then, after 3 × `timePadding` more, restores the node's scale
    // and runs `onCompleteAction`. An empty list only waits and completes.
    //
    // If the routine ends early (its host is disabled or destroyed, or the caller stops it), the roll-up is
    // finished at once: its pops stop, the final text is written, the scale restored, and in the next frame
    // `onCompleteAction` runs. So what the completion credits is never lost; a caller that stops the routine
    // must not credit again.
    engine::Routine CreatePopString(engine::Node& transform, std::uint64_t initialValue, std::uint64_t valueToAdd,
                                    float minimumPopDuration, float maximumPopDuration,
                                    std::vector<RewardTimeDistribution> rewardTimeList, std::string postString,
                                    float timePadding, std::string soundName, float soundDuration,
                                    std::function<void()> onCompleteAction);

    // A routine for the caller to start: a jiggling counter that starts somewhere between 0.2 and 2 times
    // `value`, steps by 1 or 2 for `iterations` punched steps that grow longer towards `speed` seconds, plays
    // `soundName`, settles on `value` and runs `onCompleteAction`. Ended early, it writes `value` at once and
    // runs `onCompleteAction` in the next frame.
    engine::Routine PopString(engine::Text& tmp, std::int32_t value, engine::Vector2 punchAnimationScaleTo,
                              float speed, std::int32_t iterations, std::string soundName,
                              std::function<void()> onCompleteAction);

protected:
    void Awake() override;

private:
    struct SteppedRollUp;
    struct JigglingCounter;

    static engine::Routine Stepped(std::shared_ptr<SteppedRollUp> state, std::uint64_t initialValue,
                                   std::uint64_t valueToAdd, float minimumPopDuration, float maximumPopDuration,
                                   std::vector<RewardTimeDistribution> rewardTimeList, std::string postString,
                                   float timePadding, std::string soundName);
    static engine::Routine Jiggle(std::shared_ptr<JigglingCounter> state, engine::Vector2 punch, float speed,
                                  std::int32_t iterations, std::string soundName);
    // Starts the routines of one roll-up; returns their handles.
    std::vector<engine::RoutineHandle> StartRollUp(engine::Node& transform, std::uint64_t initialValue,
                                                   std::uint64_t valueToAdd, float totalDuration,
                                                   float minimumPopDuration, float maximumPopDuration,
                                                   const std::string& postString, const std::string& soundName);
    static engine::Routine Pops(engine::Ref<engine::Node> transform, std::size_t count, float popDuration);
    static engine::Routine TextValueChange(engine::Ref<engine::Text> text, float duration, std::uint64_t initialValue,
                                           std::uint64_t finalValue, std::string postString);
    static engine::Routine PopSound(std::string soundName, std::size_t count, float popDuration);

    static inline engine::Ref<VLPopupSystem> _instance;
    // A pop sound was started in the current frame.
    static inline bool _soundCalled = false;
};

}  // namespace vellora
