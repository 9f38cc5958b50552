/*
 * Runs a countdown from a stored start stamp and wait. PlayTime keeps both and launches
 * UpdateRoutine, which asks ShowTime once a second for the seconds left and stops when none
 * remain. The remaining time is worked out afresh from the clock on each pass, so late frames add
 * no drift. _isTimePlaying survives a disable, which is how OnEnable knows to resume.
 */
#include "core/time/DisplayTime.h"

#include <stdexcept>
#include <string>

#include "core/time/TimerUtils.h"

namespace vellora {

namespace {
void Write(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}
}  // namespace

void DisplayTime::SetupTime(std::uint64_t startTime, std::uint64_t totalWaitTimeMs,
                            engine::Ref<engine::Image> fillImage) {
    // Stored before PlayTime, so the routine has the image from its first pass.
    _fillImage = fillImage;
    PlayTime(startTime, totalWaitTimeMs);
}

void DisplayTime::PlayTime(std::uint64_t startTime, std::uint64_t totalWaitTimeMs) {
    // One countdown at a time: a board that sets its tiles up again every second must not pile routines up.
    if (_thisRoutine != 0) StopRoutine(_thisRoutine);
    _thisRoutine = 0;
    _isTimePlaying = true;
    _startTime = startTime;
    _totalWaitTimeMs = totalWaitTimeMs;
    // A hidden label starts counting when it is shown (OnEnable), from the same start and wait.
    if (IsLive()) _thisRoutine = StartRoutine(UpdateRoutine());
}

bool DisplayTime::ShowTime(std::uint64_t startTime, std::uint64_t totalWaitTimeMs) {
    // Whole seconds, rounded down: with 999 ms left this is already 0 and the countdown counts as
    // over.
    std::uint64_t remaining = TimerUtils::GetTotalSeconds(startTime, totalWaitTimeMs, 0);
    if (remaining == 0) return false;
    ShowTime(remaining);
    return true;
}

void DisplayTime::ShowTime(std::uint64_t s) {
    auto d = TimerUtils::GetDaysLeft(s);
    auto h = TimerUtils::GetHoursLeft(s);
    auto m = TimerUtils::GetMinutesLeft(s);
    auto sec = TimerUtils::GetSecondsLeft(s);
    // One line needs just the first label: 93,784 s reads " 1d 2h 3m" and 3,661 s reads " 1h 1m
    // 1s".
    if (oneLineTime) {
        if (timeText.empty()) return;
        Write(timeText[0], d != 0 ? " " + std::to_string(d) + "d " + std::to_string(h) + "h " + std::to_string(m) + "m"
                                  : " " + std::to_string(h) + "h " + std::to_string(m) + "m " + std::to_string(sec) + "s");
        return;
    }
    // Checked before any write, as the loop below indexes three entries in both lists.
    if (timeText.size() < 3 || timeAmountText.size() < 3) throw std::out_of_range("DisplayTime needs three labels");
    using Unit = TimerUtils::TimeEnum;
    auto total = static_cast<std::int64_t>(s);
    // The three slots slide with the size of the wait: day, hour, minute from one day up,
    // otherwise hour, minute, second. The amounts below must follow the same order.
    const Unit units[3] = {d != 0 ? Unit::Day : Unit::Hour, d != 0 ? Unit::Hour : Unit::Minute,
                           d != 0 ? Unit::Minute : Unit::Second};
    const int amounts[3] = {d != 0 ? d : h, d != 0 ? h : m, d != 0 ? m : sec};
    for (int i = 0; i < 3; ++i) {
        Write(timeText[i], TimerUtils::GetTimeName(total, false, units[i]));
        Write(timeAmountText[i], std::to_string(amounts[i]));
    }
}

engine::Routine DisplayTime::UpdateRoutine() {
    for (;;) {
        if (!ShowTime(_startTime, _totalWaitTimeMs)) {
            _isTimePlaying = false;
            co_return;
        }
        if (_fillImage) {
            auto remaining = TimerUtils::GetTotalSeconds(_startTime, _totalWaitTimeMs, 0);
            std::uint64_t waitSeconds = _totalWaitTimeMs / 1'000;
            // Elapsed share: a 60,000 ms wait with 45 s left fills 1 - 45/60 = 0.25. A wait under
            // one second has no whole seconds to divide by.
            _fillImage->SetFillAmount(
                waitSeconds == 0 ? 1.0f : 1.0f - static_cast<float>(remaining) / static_cast<float>(waitSeconds));
        }
        co_await engine::WaitForSeconds{1.0f};
    }
}

void DisplayTime::OnEnable() {
    if (_isTimePlaying) PlayTime(_startTime, _totalWaitTimeMs);
}

void DisplayTime::OnDisable() {
    // Routines end with the disable; forget the handle so the next PlayTime starts afresh.
    _thisRoutine = 0;
}

}  // namespace vellora
