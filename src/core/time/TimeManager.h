#pragma once
#include <cstdint>
#include <vector>

#include "core/time/TimeController.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace vellora {

// The game's list of countdown timers, addressed by position (position n holds the timer with id n).
class TimeManager : public engine::Component {
public:
    std::vector<engine::Ref<TimeController>> timeControllers;

    void CreateTimer(int id, std::uint64_t waitTime, std::uint64_t startTime, bool autoStart);
    void CreateTimer(int id, int seconds, int minutes, int hours, int days, std::uint64_t startTime, bool autoStart);
    void StartTimer(int id);
    void CancelTimer(int id);

    TimeController& At(int id) const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Subscription> logging_;
};

}  // namespace vellora
