/*
 * Moves a text to a new value while its node pops and a sound plays. StartRollUp is the core:
 * PlanPops works out how many pops fit and how long they last, then routines for pops, text and
 * sound run side by side on the host. The stepped CreatePopString chains several roll-ups, and
 * PopString jiggles a number before landing on it; both keep their state in a shared object, so
 * that a guard can finish the work and call the completion action when the routine is cut short.
 * Sums are unsigned and wrap, which lets a count go down.
 */
#include "shell/counters/VLPopupSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_set>
#include <utility>

#include "core/util/LargeNumberHelper.h"
#include "engine/Dispatcher.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioManager.h"
#include "shell/widgets/PopEffect.h"

namespace vellora {

namespace {

std::string ValueText(std::uint64_t value, const std::string& postString) {
    return LargeNumberHelper::LargeNumberShortner(value) + postString;
}

// A float count truncated toward zero into the unsigned 64-bit range.
std::uint64_t Truncate(float value) {
    // The negated test also catches NaN, for which value > 0 is false.
    if (!(value > 0.0f)) return 0;
    // 2^64 is the first value that does not fit, and casting it would be undefined; a float made
    // from the largest count rounds up to it.
    if (value >= 18446744073709551616.0f) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

// `percent` percent of `amount`, truncated toward zero, modulo 2^64 like every sum of the roll-ups.
std::uint64_t Share(std::uint64_t amount, std::int32_t percent) {
    // 33 percent of 10 is 330 / 100 = 3. The product can need more than 64 bits, and a negative
    // percent wraps: −50 percent of 10 becomes 2^64 − 5, which takes 5 away when added.
    const __int128 share = static_cast<__int128>(amount) * percent / 100;
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(share));
}

// A wait that ends: what is not a finite positive number waits until the next frame.
float Wait(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

// Unless dismissed, hands `finish` to the next frame when it goes: a roll-up routine that ends early (its frame
// destroyed while it waits) still finishes. An engine that shuts down drops what is pending.
class FinishIfEndedEarly {
public:
    explicit FinishIfEndedEarly(std::function<void()> finish) : finish_(std::move(finish)) {}
    FinishIfEndedEarly(const FinishIfEndedEarly&) = delete;
    FinishIfEndedEarly& operator=(const FinishIfEndedEarly&) = delete;
    ~FinishIfEndedEarly() {
        // Posting instead of calling keeps the action out of the frame's destruction; the action
        // must therefore own what it uses, as the shared states do.
        if (finish_) engine::Dispatcher::Post(std::move(finish_));
    }
    void Dismiss() { finish_ = nullptr; }

private:
    std::function<void()> finish_;
};

}  // namespace

// Held by both the stepped routine and its guard's action, so it outlives the routine's frame. The
// node may be destroyed meanwhile and is looked up again on each use.
struct VLPopupSystem::SteppedRollUp {
    engine::Ref<engine::Node> transform;
    engine::Vector2 scale;
    std::string finalText;
    std::vector<engine::RoutineHandle> started;  // the routines of its steps' roll-ups
    std::function<void()> onCompleteAction;

    void RestoreScale() const {
        if (engine::Node* node = transform.Get()) node->Rect().localScale = scale;
    }
    void Complete() const {
        if (onCompleteAction) onCompleteAction();
    }
};

engine::Routine VLPopupSystem::Stepped(std::shared_ptr<SteppedRollUp> state, std::uint64_t initialValue,
                                       std::uint64_t valueToAdd, float minimumPopDuration, float maximumPopDuration,
                                       std::vector<RewardTimeDistribution> rewardTimeList, std::string postString,
                                       float timePadding, std::string soundName) {
    if (engine::Node* node = state->transform.Get()) state->scale = std::as_const(*node).Rect().localScale;
    FinishIfEndedEarly guard([state] {
        // Reads _instance directly, since Instance would create a new host just to clean up. The
        // step routines are stopped and the tweens killed first, so that they cannot write over
        // the final text and scale set below.
        if (VLPopupSystem* system = _instance.Get()) {
            for (engine::RoutineHandle handle : state->started) system->StopRoutine(handle);
        }
        if (engine::Node* node = state->transform.Get()) {
            engine::Tween::KillAll(*node);
            if (auto* text = node->GetComponent<engine::Text>()) text->SetText(state->finalText);
        }
        state->RestoreScale();
        state->Complete();
    });

    const std::uint64_t finalValue = initialValue + valueToAdd;
    std::uint64_t current = initialValue;
    for (std::size_t i = 0; i < rewardTimeList.size(); ++i) {
        const RewardTimeDistribution step = rewardTimeList[i];
        const bool last = i + 1 == rewardTimeList.size();
        // The last step takes what is left, so truncated shares cannot miss the end: adding 7 in
        // two steps of 50 percent gives 3 and then 4.
        const std::uint64_t amount = last ? finalValue - current : Share(valueToAdd, step.Amount);
        if (engine::Node* node = state->transform.Get()) {
            const auto handles = Instance().StartRollUp(*node, current, amount, step.Time, minimumPopDuration,
                                                        maximumPopDuration, postString, soundName);
            state->started.insert(state->started.end(), handles.begin(), handles.end());
        }
        current = last ? finalValue : current + amount;
        co_await engine::WaitForSeconds{Wait(step.Time + timePadding)};
    }
    co_await engine::WaitForSeconds{Wait(3.0f * timePadding)};
    // Dismissed before completing, so the guard does not run the action a second time.
    guard.Dismiss();
    state->RestoreScale();
    state->Complete();
}

struct VLPopupSystem::JigglingCounter {
    engine::Ref<engine::Text> text;
    std::int32_t value = 0;
    std::function<void()> onCompleteAction;

    void Write(std::int64_t shown) const {
        if (engine::Text* label = text.Get()) label->SetText(std::to_string(shown));
    }
    void Punch(engine::Vector2 punch, float seconds) const {
        engine::Text* label = text.Get();
        if (!label) return;
        // Each punch springs back to where the last one ended, so the scale never creeps.
        engine::Tween::KillAll(label->GetNode(), true);
        engine::Tween::PunchScale(label->GetNode(), punch, seconds, 1, 1.0f, engine::Ease::OutQuad);
    }
    void Complete() const {
        if (onCompleteAction) onCompleteAction();
    }
};

engine::Routine VLPopupSystem::Jiggle(std::shared_ptr<JigglingCounter> state, engine::Vector2 punch, float speed,
                                      std::int32_t iterations, std::string soundName) {
    FinishIfEndedEarly guard([state] {
        if (engine::Text* label = state->text.Get()) engine::Tween::KillAll(label->GetNode(), true);
        state->Write(state->value);
        state->Complete();
    });

    engine::RandomSource& random = engine::Random::Current();
    // r lies between 0.2 and 2, so a value of 50 starts somewhere from 10 to 100.
    const float r = 0.2f + random.NextFloat01() * 1.8f;
    const float start = std::floor(r * static_cast<float>(state->value));
    std::int64_t current = static_cast<std::int64_t>(std::clamp(start, -4.0e9f, 4.0e9f));
    const std::int64_t value = state->value;
    for (std::int32_t j = 1; j <= iterations; ++j) {
        std::int64_t a = random.NextInt(1, 3);
        // Below 3 the step stays positive, so a downward step cannot take the walk under 0. At
        // twice the value or more it goes down, and in between a coin decides: with a value of 50,
        // 100 goes down and 99 either way.
        if (current >= 3) {
            if (2 * value > current) {
                if (random.NextFloat01() <= 0.5f) a = -a;
            } else {
                a = -a;
            }
        }
        current += a;
        state->Write(current);
        // Pulses lengthen toward the end: with 5 iterations s is 0.25, 0.5, 0.75, 1 and 1, so they
        // last 0.0625, 0.25, 0.5625, 1 and 1 times speed. A single iteration has equal ends, which
        // InverseLerp turns into 0 instead of dividing by zero.
        const float s = InverseLerp(0.0f, static_cast<float>(iterations - 1), static_cast<float>(j));
        const float pulse = s * s * speed;
        state->Punch(punch, pulse);
        co_await engine::WaitForSeconds{Wait(pulse)};
    }
    if (!soundName.empty()) platform::AudioManager::Current().PlaySound(soundName, 1.0f);
    // The random walk may end beside the value; it is then written exactly with one more punch,
    // which the completion action does not wait for.
    if (current != value) {
        state->Write(value);
        state->Punch(punch, speed);
    }
    guard.Dismiss();
    state->Complete();
}

VLPopupSystem& VLPopupSystem::Instance() {
    if (VLPopupSystem* host = _instance.Get()) return *host;
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    engine::Scene& scene = scenes.ActiveScene() ? *scenes.ActiveScene() : scenes.PersistentScene();
    engine::Node& node = scene.CreateRoot(HostName);
    scenes.DontDestroyOnLoad(node);
    VLPopupSystem& host = node.AddComponent<VLPopupSystem>();
    _instance = engine::Ref<VLPopupSystem>(host);
    return host;
}

void VLPopupSystem::Awake() {
    if (!_instance) _instance = engine::Ref<VLPopupSystem>(this);
    // A new host means a new run: no pop sound is pending from one that ended mid-frame.
    _soundCalled = false;
}

VLPopupSystem::PopPlan VLPopupSystem::PlanPops(std::uint64_t initialValue, std::uint64_t valueToAdd,
                                               float totalDuration, float minimumPopDuration,
                                               float maximumPopDuration) {
    const float ratio = totalDuration / minimumPopDuration;
    std::size_t n = 1;
    // Compared as floats before the cast, so a huge or infinite ratio is capped; a NaN or negative
    // one leaves n at 1.
    if (ratio >= static_cast<float>(MaxPopCount)) {
        n = MaxPopCount;
    } else if (ratio > 1.0f) {
        n = static_cast<std::size_t>(std::ceil(ratio));
    }
    const std::uint64_t step = valueToAdd / n;

    std::unordered_set<std::string> texts;
    // With fewer units than n each unit is sampled, and the loop stays short because valueToAdd is
    // below n. Adding 3 samples three values; adding 0 gives no text and so no pops.
    if (step == 0) {
        for (std::uint64_t i = 0; i < valueToAdd; ++i) texts.insert(ValueText(initialValue + i, ""));
    } else {
        for (std::uint64_t i = 0; i + 1 < n; ++i) texts.insert(ValueText(initialValue + i * step, ""));
        texts.insert(ValueText(initialValue + valueToAdd, ""));
    }

    PopPlan plan{texts.size(), 0.0f};
    if (plan.pops == 0) return plan;
    float d = totalDuration / static_cast<float>(plan.pops);
    if (d > maximumPopDuration) {
        d = maximumPopDuration;
    } else if (d < minimumPopDuration) {
        // Fewer, longer pops: as many as fit whole into the total.
        const float fit = std::floor(totalDuration / minimumPopDuration);
        // With a total of 0.95 and a minimum of 0.1, ten pops would last 0.095 each; nine fit and
        // last about 0.106.
        plan.pops = fit >= 1.0f ? std::min(plan.pops, static_cast<std::size_t>(fit)) : 1;
        d = std::min(totalDuration / static_cast<float>(plan.pops), maximumPopDuration);
    }
    // The test is false for NaN too, so the planned duration is never negative or NaN.
    plan.popDuration = d >= 0.0f ? d : 0.0f;
    return plan;
}

void VLPopupSystem::CreatePopString(engine::Node& transform, std::uint64_t initialValue, std::uint64_t valueToAdd,
                                    float totalDuration, float minimumPopDuration, float maximumPopDuration,
                                    const std::string& postString, const std::string& soundName,
                                    float /*soundDuration*/) {
    StartRollUp(transform, initialValue, valueToAdd, totalDuration, minimumPopDuration, maximumPopDuration,
                postString, soundName);
}

engine::Routine VLPopupSystem::CreatePopString(engine::Node& transform, std::uint64_t initialValue,
                                               std::uint64_t valueToAdd, float minimumPopDuration,
                                               float maximumPopDuration,
                                               std::vector<RewardTimeDistribution> rewardTimeList,
                                               std::string postString, float timePadding, std::string soundName,
                                               float /*soundDuration*/, std::function<void()> onCompleteAction) {
    auto state = std::make_shared<SteppedRollUp>();
    state->transform = engine::Ref<engine::Node>(transform);
    state->finalText = ValueText(initialValue + valueToAdd, postString);
    state->onCompleteAction = std::move(onCompleteAction);
    return Stepped(std::move(state), initialValue, valueToAdd, minimumPopDuration, maximumPopDuration,
                   std::move(rewardTimeList), std::move(postString), timePadding, std::move(soundName));
}

engine::Routine VLPopupSystem::PopString(engine::Text& tmp, std::int32_t value, engine::Vector2 punchAnimationScaleTo,
                                         float speed, std::int32_t iterations, std::string soundName,
                                         std::function<void()> onCompleteAction) {
    auto state = std::make_shared<JigglingCounter>();
    state->text = engine::Ref<engine::Text>(tmp);
    state->value = value;
    state->onCompleteAction = std::move(onCompleteAction);
    return Jiggle(std::move(state), punchAnimationScaleTo, speed, iterations, std::move(soundName));
}

std::vector<engine::RoutineHandle> VLPopupSystem::StartRollUp(engine::Node& transform, std::uint64_t initialValue,
                                                              std::uint64_t valueToAdd, float totalDuration,
                                                              float minimumPopDuration, float maximumPopDuration,
                                                              const std::string& postString,
                                                              const std::string& soundName) {
    const engine::Ref<engine::Text> text(transform.GetComponent<engine::Text>());
    const std::uint64_t finalValue = initialValue + valueToAdd;
    // Zero, negative, NaN and infinite durations show the end value at once and start no routine.
    if (!(totalDuration > 0.0f) || std::isinf(totalDuration)) {
        if (text) text->SetText(ValueText(finalValue, postString));
        return {};
    }
    const PopPlan plan = PlanPops(initialValue, valueToAdd, totalDuration, minimumPopDuration, maximumPopDuration);
    std::vector<engine::RoutineHandle> handles;
    if (plan.pops > 0) {
        handles.push_back(StartRoutine(Pops(engine::Ref<engine::Node>(transform), plan.pops, plan.popDuration)));
    }
    // Lasts as long as the pops together, which can be less than totalDuration: three pops capped
    // at 0.3 take 0.9 seconds of 1. With no pops the duration is 0 and the end value is written
    // without a blend.
    handles.push_back(StartRoutine(TextValueChange(text, plan.popDuration * static_cast<float>(plan.pops),
                                                   initialValue, finalValue, postString)));
    if (plan.pops > 0 && !soundName.empty()) {
        handles.push_back(StartRoutine(PopSound(soundName, plan.pops, plan.popDuration)));
    }
    return handles;
}

engine::Routine VLPopupSystem::Pops(engine::Ref<engine::Node> transform, std::size_t count, float popDuration) {
    for (std::size_t i = 0; i < count; ++i) {
        if (engine::Node* node = transform.Get()) PopEffect::PopTransform(*node, popDuration);
        co_await engine::WaitForSeconds{popDuration};
    }
}

engine::Routine VLPopupSystem::TextValueChange(engine::Ref<engine::Text> text, float duration,
                                               std::uint64_t initialValue, std::uint64_t finalValue,
                                               std::string postString) {
    const float from = static_cast<float>(initialValue);
    const float to = static_cast<float>(finalValue);
    for (float t = 0.0f; t < duration; t += engine::Time::DeltaTime()) {
        engine::Text* label = text.Get();
        if (!label) co_return;
        const float f = t / duration;
        label->SetText(ValueText(Truncate((1.0f - f) * from + f * to), postString));
        co_await engine::NextFrame{};
    }
    // Written from the integer, since a float holds only about seven digits and the loop ends
    // before f reaches 1.
    if (engine::Text* label = text.Get()) label->SetText(ValueText(finalValue, postString));
}

engine::Routine VLPopupSystem::PopSound(std::string soundName, std::size_t count, float popDuration) {
    for (std::size_t i = 0; i < count; ++i) {
        // The flag is shared by the host's roll-ups: pops that fall in one frame, such as two
        // counters starting together, give one sound. It is cleared at the end of the frame,
        // before the longer wait, so later pops can sound again.
        if (!_soundCalled) platform::AudioManager::Current().PlaySound(soundName, 1.0f);
        _soundCalled = true;
        co_await engine::EndOfFrame{};
        _soundCalled = false;
        co_await engine::WaitForSeconds{popDuration};
    }
}

}  // namespace vellora
