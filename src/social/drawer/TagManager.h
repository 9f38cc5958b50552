#pragma once
#include <cstdint>

#include "core/time/TimeController.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "posting/queue/WaitTimeStruct.h"

namespace vellora {

// How many friends the player may tag at once: three on a post, six on a comment. The allowances live in the
// player's record; a countdown (timer 1, kept in the stored settings) gives both back in full once per refresh
// period, and starts again. The allowances never leave 0 to their full value, whatever is added or taken.
class TagManager : public engine::Component {
public:
    enum class TagType : std::int32_t { comment = 0, post = 1 };

    static constexpr std::int32_t TotalCommentTagsCount = 6;
    static constexpr std::int32_t TotalPostTagCount = 3;

    // The countdown of the refresh; the scene puts it beside this component.
    engine::Ref<TimeController> timeManager;
    int tagTimerId = static_cast<int>(TimeController::TimeControllersEnums::TagManagerResetTimer);
    // The refresh period: its hours are always 10; the rest is the scene's.
    WaitTimeStruct refreshTime;

    static std::int32_t currentPostTagCount();
    static void currentPostTagCount(std::int32_t value);
    static std::int32_t currentCommentTagCount();
    static void currentCommentTagCount(std::int32_t value);

    static void IncreaseTagCount(TagType type, std::int32_t count);
    static void ReduceTagCount(TagType type, std::int32_t count);
    static void ResetTags();

    void TagTimerCompleted(int id);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void StartRefreshTimer();

    engine::Subscription completed_;
};

}  // namespace vellora
