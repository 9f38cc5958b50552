/*
 * Addresses timers by position and passes requests on to their TimeController, which holds the
 * actual state. Creating a timer fills in the start stamp and may start it at once. Start sets the
 * timers polling, and while this component is enabled their start, cancel and completion events
 * are logged.
 */
#include "core/time/TimeManager.h"

#include <stdexcept>
#include <string>

#include "core/time/TimerUtils.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace vellora {

TimeController& TimeManager::At(int id) const {
    // The negative test comes before the cast, which would turn -1 into a huge index. An empty
    // slot throws as well.
    if (id < 0 || static_cast<std::size_t>(id) >= timeControllers.size() || !timeControllers[id]) {
        throw std::out_of_range("id");
    }
    return *timeControllers[id];
}

void TimeManager::CreateTimer(int id, std::uint64_t waitTime, std::uint64_t startTime, bool autoStart) {
    TimeController& timer = At(id);
    // A start of 0 means now, in local ticks because TimerUtils measures elapsed time on that
    // clock.
    std::uint64_t start =
        startTime != 0 ? startTime : static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks());
    timer.Create(start, waitTime);
    if (autoStart) StartTimer(id);
}

void TimeManager::CreateTimer(int id, int seconds, int minutes, int hours, int days, std::uint64_t startTime,
                              bool autoStart) {
    auto wait = TimerUtils::GetWaitTimeInMs(seconds, minutes, hours, days);
    // A negative total would wrap to an enormous unsigned wait, so it becomes 0. One minute and 30
    // seconds give 90,000 ms.
    CreateTimer(id, static_cast<std::uint64_t>(wait < 0 ? 0 : wait), startTime, autoStart);
}

void TimeManager::StartTimer(int id) { At(id).StartTimer(); }

void TimeManager::CancelTimer(int id) { At(id).Cancel(); }

void TimeManager::Start() {
    for (auto& timer : timeControllers) {
        if (timer) timer->Init();
    }
}

void TimeManager::OnEnable() {
    for (auto& ref : timeControllers) {
        TimeController* timer = ref.Get();
        if (!timer) continue;
        logging_.push_back(timer->StartedCallback.Subscribe(
            [](int id) { engine::Log::Debug(std::to_string(id) + " Timer Start"); }));
        logging_.push_back(timer->CancelledCallback.Subscribe(
            [](int id) { engine::Log::Debug(std::to_string(id) + " Timer Cancelled"); }));
        logging_.push_back(timer->CompletedCallback.Subscribe(
            [](int id) { engine::Log::Debug(std::to_string(id) + " Timer Completed"); }));
    }
}

// OnEnable appends a full set each time, so the old one has to go first.
void TimeManager::OnDisable() { logging_.clear(); }

}  // namespace vellora
