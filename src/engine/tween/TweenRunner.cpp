/*
 * Keeps the engine's tweens in one list and advances them once per Update. Ending a tween only
 * flags it, and Update alone erases flagged ones, after its loop. Callbacks may therefore start or
 * kill tweens while the list is being walked by index. Each tween is allocated separately, so a
 * pointer to it stays valid when the list grows.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

namespace {
// The runner dies with its engine; the handle then reads as null and the next engine gets a new one.
Ref<TweenRunner>& Installed() {
    static Ref<TweenRunner> runner;
    return runner;
}
}  // namespace

TweenRunner* TweenRunner::Current() {
    if (!Engine::Exists()) return nullptr;
    Ref<TweenRunner>& runner = Installed();
    if (!runner) {
        Node& node = Engine::Current().Scenes().PersistentScene().CreateRoot("Tweens");
        runner = Ref<TweenRunner>(node.AddComponent<TweenRunner>());
    }
    return runner.Get();
}

TweenRunner* TweenRunner::Existing() { return Installed().Get(); }

TweenId TweenRunner::Start(Spec spec) {
    auto tween = std::make_unique<Running>();
    tween->id = ++nextId_;
    tween->spec = std::move(spec);
    // Update compares this with its own frame, which also makes a tween started by a completion
    // during the loop wait for the next frame.
    tween->startFrame = Time::FrameCount();
    TweenId id = tween->id;
    tweens_.push_back(std::move(tween));
    return id;
}

void TweenRunner::Kill(TweenId id, bool complete) {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Running* tween = tweens_[i].get();
        if (tween->id == id && !tween->ended) {
            End(*tween, complete);
            return;
        }
    }
}

int TweenRunner::KillAll(const Object& target, bool complete) {
    int killed = 0;
    // Completions may start or kill tweens; new ones are appended and do not belong to this call.
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running* tween = tweens_[i].get();
        // Targets are matched by address; an ended tween still awaiting removal is not counted
        // again.
        if (tween->ended || tween->spec.target.Get() != &target) continue;
        End(*tween, complete);
        ++killed;
    }
    return killed;
}

bool TweenRunner::IsActive(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& tween) { return tween->id == id && !tween->ended && tween->spec.target; });
}

void TweenRunner::End(Running& tween, bool complete) {
    // Flagged before the callbacks run, so a completion that kills its own tween finds it ended
    // and cannot run twice.
    tween.ended = true;
    if (!complete || !tween.spec.target) return;
    tween.spec.apply(1.0f);
    if (tween.spec.onComplete) {
        // Moved to a local, so the function being run does not live in the tween's storage.
        auto onComplete = std::move(tween.spec.onComplete);
        onComplete();
    }
}

void TweenRunner::Update() {
    const float delta = Time::DeltaTime();
    const std::int64_t frame = Time::FrameCount();
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Running* tween = tweens_[i].get();
        if (tween->ended || tween->startFrame == frame) continue;
        if (!tween->spec.target) {
            tween->ended = true;
            continue;
        }
        tween->elapsed += delta;
        const float duration = tween->spec.duration;
        // Written as a negation so that a NaN duration ends at once, like zero or a negative one,
        // and never reaches the division.
        if (!(duration > 0.0f) || tween->elapsed >= duration) {
            End(*tween, true);
        } else {
            tween->spec.apply(Eased(tween->spec.ease, tween->elapsed / duration));
        }
    }
    // Erasing inside the loop would shift later tweens under the index and destroy one whose
    // callback is still running.
    std::erase_if(tweens_, [](const auto& tween) { return tween->ended; });
}

}  // namespace engine
