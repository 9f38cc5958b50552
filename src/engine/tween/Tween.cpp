/*
 * Turns each request into a TweenRunner::Spec, whose apply closure carries the start and end
 * values, and hands it to the current runner. Shakes and punches first work out a list of scale
 * offsets, which ScalePath then visits one after another. The closures hold plain pointers to
 * their targets, so they rely on the runner checking the spec's target before it calls apply.
 * Starting a tween may create the runner, while killing and querying only look for an existing
 * one.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

// Enough swings for any shake a person can see; keeps a huge vibrato or duration from filling memory.
constexpr float MaxSwings = 1000.0f;

// The runner counts its ids up from 1, so the 0 returned here cannot be mistaken for a tween.
TweenId Start(TweenRunner::Spec spec) {
    TweenRunner* runner = TweenRunner::Current();
    if (!runner) {
        Log::Warning("A tween was asked for while no engine runs; nothing moves");
        return 0;
    }
    return runner->Start(std::move(spec));
}

Vector2 Lerp(Vector2 from, Vector2 to, float t) { return {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t)}; }

// A scale that visits `offsets` from `base` in equal slices of the time, starting and ending at `base`. The ease
// shapes each slice, so every swing eases (and, with a back ease, overshoots a little) on its own.
TweenId ScalePath(Node& target, std::vector<Vector2> offsets, float duration, Ease ease,
                  Tween::Callback onComplete) {
    const Vector2 base = std::as_const(target).Rect().localScale;
    Node* node = &target;
    // N offsets make N + 1 slices, the last one leading back to the base. With three offsets and p
    // = 0.625, `at` is 2.5: slice 2, halfway in time from offsets[1] to offsets[2].
    auto apply = [node, base, ease, offsets = std::move(offsets)](float p) {
        const std::size_t slices = offsets.size() + 1;
        const float at = p * static_cast<float>(slices);
        // At p = 1 `at` equals the slice count. The cap keeps the last slice with a local fraction
        // of 1, which lands on the base and keeps the index within `offsets`.
        const std::size_t slice = std::min(static_cast<std::size_t>(at), slices - 1);
        const Vector2 from = slice == 0 ? Vector2{} : offsets[slice - 1];
        const Vector2 to = slice == offsets.size() ? Vector2{} : offsets[slice];
        const Vector2 offset = Lerp(from, to, Eased(ease, at - static_cast<float>(slice)));
        node->Rect().localScale = {base.x + offset.x, base.y + offset.y};
    };
    // The runner gets a linear ease because the closure already eases each slice; passing `ease`
    // here too would apply it twice.
    return Start({Ref<Object>(target), duration, Ease::Linear, std::move(apply), std::move(onComplete)});
}

// Rounds up, so 2.5 wanted swings become 3. The cap comes before the cast, since converting a
// float too large for an int is undefined.
int SwingCount(float wanted, int fewest) {
    if (!(wanted >= static_cast<float>(fewest))) return fewest;  // NaN included
    return static_cast<int>(std::ceil(std::min(wanted, MaxSwings)));
}

}  // namespace

TweenId Tween::ScaleTo(Node& target, Vector2 to, float duration, Ease ease, Callback onComplete) {
    const Vector2 from = std::as_const(target).Rect().localScale;
    Node* node = &target;
    auto apply = [node, from, to](float p) { node->Rect().localScale = Lerp(from, to, p); };
    return Start({Ref<Object>(target), duration, ease, std::move(apply), std::move(onComplete)});
}

TweenId Tween::ShakeScale(Node& target, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut, Ease ease, Callback onComplete) {
    // Vibrato is per second here: 10 over 0.25 seconds asks for 2.5 swings and gets 3.
    const int swings = SwingCount(static_cast<float>(vibrato) * duration, 2);
    const float spread = std::clamp(std::isnan(randomness) ? 0.0f : randomness, 0.0f, 180.0f);
    RandomSource& random = Random::Current();
    // The first direction is random. All random numbers are drawn now, one per swing, so playing
    // the tween later takes none from the source.
    float degrees = random.NextFloat01() * 360.0f;
    std::vector<Vector2> offsets;
    offsets.reserve(static_cast<std::size_t>(swings));
    for (int i = 0; i < swings; ++i) {
        // The random factor lies around zero between -1 and 1. With a spread of 0 each swing
        // points exactly opposite to the last; with 180 it may point anywhere.
        if (i > 0) degrees += 180.0f + (random.NextFloat01() * 2.0f - 1.0f) * spread;
        // Four fading swings have sizes 1, 0.75, 0.5 and 0.25 times the strength. None is zero, as
        // ScalePath adds the return to the base itself.
        const float size = fadeOut ? strength * static_cast<float>(swings - i) / static_cast<float>(swings) : strength;
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        offsets.push_back({std::cos(radians) * size, std::sin(radians) * size});
    }
    return ScalePath(target, std::move(offsets), duration, ease, std::move(onComplete));
}

TweenId Tween::PunchScale(Node& target, Vector2 punch, float duration, int vibrato, float elasticity, Ease ease,
                          Callback onComplete) {
    // Unlike in ShakeScale, vibrato is a plain count here, not multiplied by the duration. The
    // extra one is the first push, so there is at least one offset even for a vibrato of 0 or
    // less.
    const int pushes = SwingCount(static_cast<float>(vibrato), 0) + 1;
    const float back = std::clamp(std::isnan(elasticity) ? 0.0f : elasticity, 0.0f, 1.0f);
    std::vector<Vector2> offsets;
    offsets.reserve(static_cast<std::size_t>(pushes));
    for (int i = 0; i < pushes; ++i) {
        // Even steps go along the punch and odd ones against it, scaled by `back`. Vibrato 2 with
        // elasticity 0.5 gives the sizes 1, -1/3 and 1/3.
        const float size = static_cast<float>(pushes - i) / static_cast<float>(pushes) * (i % 2 == 0 ? 1.0f : -back);
        offsets.push_back({punch.x * size, punch.y * size});
    }
    return ScalePath(target, std::move(offsets), duration, ease, std::move(onComplete));
}

TweenId Tween::Fade(CanvasGroup& target, float to, float duration, Ease ease, Callback onComplete) {
    CanvasGroup* group = &target;
    return Value(target, target.Alpha(), to, duration, ease, [group](float alpha) { group->SetAlpha(alpha); },
                 std::move(onComplete));
}

TweenId Tween::Value(Object& target, float from, float to, float duration, Ease ease,
                     std::function<void(float)> apply, Callback onComplete) {
    // The runner passes an eased fraction, which may leave 0..1 with the back curves; lerp then
    // extrapolates, so `apply` can receive values outside from..to.
    auto move = [from, to, apply = std::move(apply)](float p) { apply(std::lerp(from, to, p)); };
    return Start({Ref<Object>(target), duration, ease, std::move(move), std::move(onComplete)});
}

void Tween::Kill(TweenId id, bool complete) {
    if (TweenRunner* runner = TweenRunner::Existing()) runner->Kill(id, complete);
}

int Tween::KillAll(const Object& target, bool complete) {
    TweenRunner* runner = TweenRunner::Existing();
    return runner ? runner->KillAll(target, complete) : 0;
}

bool Tween::IsActive(TweenId id) {
    TweenRunner* runner = TweenRunner::Existing();
    return runner && runner->IsActive(id);
}

}  // namespace engine
