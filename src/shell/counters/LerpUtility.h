#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace vellora {

// The older count-up: eased blends between two numbers and a stepped count-up that pops its text.
class LerpUtility : public engine::Component {
public:
    static constexpr const char* HostName = "LerpUtility";

    enum class LerpStyle : std::int32_t {
        Linear = 0,
        EaseOut = 1,
        EaseIn = 2,
        Exponential = 3,
        Smoothstep = 4,
        Smootherstep = 5,
    };

    // One step of a count-up: over `Time` seconds add `Amount` percent of the whole.
    struct TimeAmountDistribution {
        float Time = 0.0f;
        std::int32_t Amount = 0;
    };

    // The registered component, made on an object "LerpUtility" that survives scene loads when there is none.
    static LerpUtility& Instance();

    // The eased fraction for `t`; throws std::invalid_argument naming "lerpStyle" for a value outside the enum.
    static float LerpStyleFinder(LerpStyle lerpStyle, float t);

    // Routines for the caller to start. After `delayStart` seconds, hands `lerpValue` the eased blend from
    // `startFloat` to `endFloat` at the end of each frame for `lerpTime` seconds, and `endFloat` last.
    static engine::Routine BasicLerpContoller(std::function<void(float)> lerpValue, float startFloat, float endFloat,
                                              float lerpTime, LerpStyle lerpStyle, float delayStart);
    // After `startDelay` seconds, counts the text from `initialValue` to `finalValue` over `time` seconds
    // (⌈blend⌉, shortened or plain, then `endString`), popping it on changes: on every change, or, when the
    // count is too fast for that (time / finalValue below `popDuration`), at most once per `popDuration`.
    static engine::Routine LerpAndPop(std::int32_t initialValue, std::int32_t finalValue, float time,
                                      engine::Text& textField, std::string endString, float popDuration,
                                      float startDelay, bool shortenLargeNumber, LerpStyle lerpStyle);
    // Counts from `initialAmount` to `totalAmount` in the steps of `rewardTimeList` (the last the remainder),
    // each over its `Time`, on this component. `lerpTime` is not used.
    engine::Routine LerpAndPopController(std::vector<TimeAmountDistribution> rewardTimeList, std::int32_t totalAmount,
                                         float lerpTime, engine::Text& textField, std::int32_t initialAmount,
                                         std::string endString, float popDuration);

protected:
    void Awake() override;

private:
    static engine::Routine LerpAndPopOn(engine::Ref<engine::Text> textField, std::int32_t initialValue,
                                        std::int32_t finalValue, float time, std::string endString,
                                        float popDuration, float startDelay, bool shortenLargeNumber,
                                        LerpStyle lerpStyle);
    static engine::Routine Controller(engine::Ref<LerpUtility> host,
                                      std::vector<TimeAmountDistribution> rewardTimeList, std::int32_t totalAmount,
                                      engine::Ref<engine::Text> textField, std::int32_t initialAmount,
                                      std::string endString, float popDuration);

    static inline engine::Ref<LerpUtility> _instance;
};

}  // namespace vellora
