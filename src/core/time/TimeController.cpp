/*
 * Keeps a countdown's state in the settings and polls it. Create stores start and wait, StartTimer
 * marks the timer as in progress, and Poll then has Checker announce progress or completion once a
 * second. Polling is separate from the timer's status: the routine idles through the other states,
 * so a timer started later is picked up without another Init.
 */
#include "core/time/TimeController.h"

#include <string>

#include "core/time/TimerUtils.h"
#include "core/util/UInt64Settings.h"
#include "engine/Routine.h"
#include "platform/settings/Settings.h"

namespace vellora {

namespace {
// Id 2 gives "TimeManagerStatus2", so timers sharing an id share their state.
std::string Key(const char* word, int id) { return word + std::to_string(id); }
}  // namespace

// A status that was never stored reads as 0, Empty.
TimeController::TimeStatus TimeController::Status() const {
    return static_cast<TimeStatus>(platform::Settings::Current().GetInt(Key("TimeManagerStatus", Id), 0));
}

void TimeController::SetStatus(TimeStatus status) {
    platform::Settings::Current().SetInt(Key("TimeManagerStatus", Id), static_cast<int>(status));
}

std::uint64_t TimeController::StartTime() const { return UInt64Settings::GetOrCreate(Key("TimeManagerStartTime", Id), 0); }

void TimeController::SetStartTime(std::uint64_t ticks) { UInt64Settings::Set(Key("TimeManagerStartTime", Id), ticks); }

std::uint64_t TimeController::WaitTime() const { return UInt64Settings::GetOrCreate(Key("TimeManagerWaitTime", Id), 0); }

void TimeController::SetWaitTime(std::uint64_t milliseconds) {
    UInt64Settings::Set(Key("TimeManagerWaitTime", Id), milliseconds);
}

void TimeController::Init(int id) {
    Id = id;
    Init();
}

void TimeController::Init() {
    if (Id == -1) return;
    // Noted before the live check, so an Init on a hidden timer takes effect in OnEnable. The
    // running flag below keeps a second Init from starting a second routine.
    pollingWanted_ = true;
    if (isTimerRunning_ || !IsLive()) return;
    isTimerRunning_ = true;
    StartRoutine(Poll());
}

void TimeController::Create(std::uint64_t startTime, std::uint64_t waitTime) {
    // Takes a running timer out of polling until StartTimer is called.
    SetStatus(TimeStatus::NotStarted);
    SetStartTime(startTime);
    SetWaitTime(waitTime);
}

// Leaves the start stamp alone, so time spent between Create and StartTimer counts towards the
// wait.
void TimeController::StartTimer() {
    SetStatus(TimeStatus::InProgress);
    StartedCallback.Invoke(Id);
}

// Start and wait stay stored; only the status stops the polling from acting.
void TimeController::Cancel() {
    SetStatus(TimeStatus::Empty);
    CancelledCallback.Invoke(Id);
}

void TimeController::Checker() {
    std::uint64_t start = StartTime();
    std::uint64_t wait = WaitTime();
    if (TimerUtils::isRewardReady(start, static_cast<double>(wait))) {
        // Handlers see the timer emptied, so they may start it again at once.
        SetStatus(TimeStatus::Empty);
        CompletedCallback.Invoke(Id);
    } else {
        InProgressCallback.Invoke(Id, start, wait);
    }
}

engine::Routine TimeController::Poll() {
    for (;;) {
        if (Status() == TimeStatus::InProgress) Checker();
        co_await engine::WaitForSeconds{1.0f};
    }
}

void TimeController::OnEnable() {
    // A timer hidden and shown again goes on polling; otherwise a queued post would never finish.
    if (pollingWanted_) Init();
}

// Without this reset, Init would take the ended routine for a running one and return early.
// pollingWanted_ stays set for OnEnable.
void TimeController::OnDisable() { isTimerRunning_ = false; }

}  // namespace vellora
