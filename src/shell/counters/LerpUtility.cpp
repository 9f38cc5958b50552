/*
 * Runs count-ups as routines and supplies the easing curves they use. BasicLerpContoller only
 * feeds numbers to a callback, while LerpAndPop writes a text and pops it through PopEffect.
 * LerpAndPopController splits one count into timed steps and starts a LerpAndPopOn routine for
 * each on this component, waiting out one step before the next. The public methods that take a
 * text turn it into a Ref before the routine is made, so a text destroyed between frames is
 * noticed instead of being touched.
 */
#include "shell/counters/LerpUtility.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "core/util/LargeNumberHelper.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "shell/widgets/PopEffect.h"

namespace vellora {

LerpUtility& LerpUtility::Instance() {
    if (LerpUtility* registered = _instance.Get()) return *registered;
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    engine::Scene& scene = scenes.ActiveScene() ? *scenes.ActiveScene() : scenes.PersistentScene();
    engine::Node& node = scene.CreateRoot(HostName);
    LerpUtility& made = node.AddComponent<LerpUtility>();
    _instance = engine::Ref<LerpUtility>(made);
    return made;
}

void LerpUtility::Awake() {
    if (_instance && _instance.Get() != this) {
        // Only one component stays registered: a later one removes its whole node, with whatever
        // else is on it.
        engine::Engine::Current().Destroy(GetNode());
        return;
    }
    _instance = engine::Ref<LerpUtility>(this);
    if (!GetNode().Parent()) engine::Engine::Current().Scenes().DontDestroyOnLoad(GetNode());
}

float LerpUtility::LerpStyleFinder(LerpStyle lerpStyle, float t) {
    constexpr float halfPi = std::numbers::pi_v<float> / 2.0f;
    // At t = 0.5 the curves give 0.5, 0.707, 0.293, 0.25, 0.5 and 0.5 in the order of the enum; at
    // t = 0.25 Smoothstep gives 0.156 and Smootherstep 0.104. They run from 0 to 1 as t does, so
    // the callers here clamp t first.
    switch (lerpStyle) {
        case LerpStyle::Linear:
            return t;
        case LerpStyle::EaseOut:
            return std::sin(t * halfPi);
        case LerpStyle::EaseIn:
            return 1.0f - std::cos(t * halfPi);
        case LerpStyle::Exponential:
            return t * t;
        case LerpStyle::Smoothstep:
            return t * t * (3.0f - 2.0f * t);
        case LerpStyle::Smootherstep:
            return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
    }
    throw std::invalid_argument("lerpStyle");
}

engine::Routine LerpUtility::BasicLerpContoller(std::function<void(float)> lerpValue, float startFloat,
                                                float endFloat, float lerpTime, LerpStyle lerpStyle,
                                                float delayStart) {
    co_await engine::WaitForSeconds{delayStart};
    // A lerpTime of 0 skips the loop, and with it the division, and leaves only the closing call
    // with endFloat.
    for (float elapsed = 0.0f; elapsed < lerpTime;) {
        elapsed += engine::Time::DeltaTime();
        const float eased = LerpStyleFinder(lerpStyle, std::clamp(elapsed / lerpTime, 0.0f, 1.0f));
        if (lerpValue) lerpValue(std::lerp(startFloat, endFloat, eased));
        co_await engine::EndOfFrame{};
    }
    if (lerpValue) lerpValue(endFloat);
}

engine::Routine LerpUtility::LerpAndPop(std::int32_t initialValue, std::int32_t finalValue, float time,
                                        engine::Text& textField, std::string endString, float popDuration,
                                        float startDelay, bool shortenLargeNumber, LerpStyle lerpStyle) {
    return LerpAndPopOn(engine::Ref<engine::Text>(textField), initialValue, finalValue, time, std::move(endString),
                        popDuration, startDelay, shortenLargeNumber, lerpStyle);
}

engine::Routine LerpUtility::LerpAndPopOn(engine::Ref<engine::Text> textField, std::int32_t initialValue,
                                          std::int32_t finalValue, float time, std::string endString,
                                          float popDuration, float startDelay, bool shortenLargeNumber,
                                          LerpStyle lerpStyle) {
    if (initialValue == finalValue) co_return;
    co_await engine::WaitForSeconds{startDelay};
    // Counting to 50 in 1 second gives 0.02, below a popDuration of 0.1, so pops are spaced out;
    // counting to 5 gives 0.2 and each change pops.
    const bool continuous = time / static_cast<float>(finalValue) < popDuration;
    float elapsed = 0.0f;
    float lastPop = 0.0f;
    std::string shown;
    while (elapsed < time) {
        engine::Text* text = textField.Get();
        if (!text) co_return;
        elapsed += engine::Time::DeltaTime();
        const float eased = LerpStyleFinder(lerpStyle, std::clamp(elapsed / time, 0.0f, 1.0f));
        // Rounding up makes a rising count reach its end early: from 0 to 5 at 0.41 the blend is
        // 2.05 and shows 3.
        const auto value = static_cast<int>(std::ceil(
            std::lerp(static_cast<float>(initialValue), static_cast<float>(finalValue), eased)));
        std::string next =
            (shortenLargeNumber ? LargeNumberHelper::LargeNumberShortner(value) : std::to_string(value)) + endString;
        // Several frames may share one text, above all when it is shortened; they neither rewrite
        // it nor pop.
        if (next != shown) {
            shown = std::move(next);
            text->SetText(shown);
            if (!continuous || elapsed - lastPop > popDuration) {
                lastPop = elapsed;
                PopEffect::PopTransform(text->GetNode(), popDuration);
            }
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine LerpUtility::LerpAndPopController(std::vector<TimeAmountDistribution> rewardTimeList,
                                                  std::int32_t totalAmount, float /*lerpTime*/,
                                                  engine::Text& textField, std::int32_t initialAmount,
                                                  std::string endString, float popDuration) {
    // The routine gets a Ref to this component, as the component may be destroyed while the
    // routine waits.
    return Controller(engine::Ref<LerpUtility>(this), std::move(rewardTimeList), totalAmount,
                      engine::Ref<engine::Text>(textField), initialAmount, std::move(endString), popDuration);
}

engine::Routine LerpUtility::Controller(engine::Ref<LerpUtility> host,
                                        std::vector<TimeAmountDistribution> rewardTimeList,
                                        std::int32_t totalAmount, engine::Ref<engine::Text> textField,
                                        std::int32_t initialAmount, std::string endString, float popDuration) {
    std::int32_t sum = initialAmount;
    for (std::size_t i = 0; i < rewardTimeList.size(); ++i) {
        const TimeAmountDistribution step = rewardTimeList[i];
        const bool last = i + 1 == rewardTimeList.size();
        // From 0 to 10 in steps of 33, 33 and 34 percent, the truncated shares stop at 3 and 6;
        // the last step goes straight to 10, so truncation does not leave the count short.
        const std::int32_t to =
            last ? totalAmount
                 : sum + static_cast<std::int32_t>(static_cast<std::int64_t>(totalAmount - initialAmount) *
                                                   step.Amount / 100);
        if (host && textField) {
            host->StartRoutine(LerpAndPopOn(textField, sum, to, step.Time, endString, popDuration, 0.0f, true,
                                            LerpStyle::Linear));
        }
        // The sum and the clock go on when the host or text is gone, so the routine still lasts
        // its full time.
        sum = to;
        co_await engine::WaitForSeconds{step.Time};
    }
}

}  // namespace vellora
