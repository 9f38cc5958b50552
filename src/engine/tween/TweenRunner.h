#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

using TweenId = std::uint64_t;

// Moves the running engine's tweens once a frame, in its update, by the frame's game time, so they stand still
// at time scale 0. It lives on the node "Tweens" of the persistent scene, made when the first tween starts.
// Callers use Tween; this is its machinery.
class TweenRunner : public Component {
public:
    struct Spec {
        Ref<Object> target;                  // the tween stops quietly once this is destroyed
        float duration = 0.0f;               // seconds of game time; 0 or less ends at the first frame
        Ease ease = Ease::Linear;
        std::function<void(float)> apply;    // sets the value for an eased fraction; called while target lives
        std::function<void()> onComplete;    // after the last apply; may be empty
    };

    TweenRunner() = default;
    // Tweens belong to the engine, never to a copy of a node.
    TweenRunner(const TweenRunner&) = delete;

    // The running engine's runner, made when missing; nullptr when no engine runs.
    static TweenRunner* Current();
    // The same, but never made: nullptr until the first tween starts.
    static TweenRunner* Existing();

    // Starts moving in the next frame (a tween started during a frame does not take that frame's time).
    TweenId Start(Spec spec);
    // Stops a tween: with `complete`, it is set to its end and its completion runs. Unknown or ended: nothing.
    void Kill(TweenId id, bool complete);
    // Kills every tween of `target`; returns how many.
    int KillAll(const Object& target, bool complete);
    bool IsActive(TweenId id) const;

protected:
    void Update() override;

private:
    struct Running {
        TweenId id = 0;
        Spec spec;
        float elapsed = 0.0f;
        std::int64_t startFrame = 0;
        bool ended = false;
    };

    // Ends a tween; with `complete` and a living target, at its end value and with its completion.
    void End(Running& tween, bool complete);

    static inline TweenId nextId_ = 0;
    std::vector<std::unique_ptr<Running>> tweens_;
};

}  // namespace engine
