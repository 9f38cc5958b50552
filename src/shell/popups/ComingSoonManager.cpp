/*
 * Shows two popups taken from view templates, each with a button that hides it. The coming-soon
 * popup appears on every call, while the beta-test popup first looks for a stored text and stays
 * away once there is one. That text is written only when the beta popup's button is pressed, so a
 * popup that goes away otherwise comes back on the next call.
 */
#include "shell/popups/ComingSoonManager.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Clock.h"
#include "engine/Guard.h"
#include "platform/settings/Settings.h"
#include "platform/views/Popup.h"
#include "platform/views/Views.h"

namespace vellora {

namespace {

// The local date and time as the device writes it by default ("M/d/yyyy h:mm:ss AM").
std::string TodayText() {
    using namespace std::chrono;
    const std::int64_t ticks = engine::Clock::Current().LocalTicks() - engine::Clock::UnixEpochTicks;
    const std::int64_t secondsSinceEpoch = ticks / engine::Clock::TicksPerSecond;
    // Rounding down, not toward zero, keeps the time of day from going negative for days before
    // the epoch.
    const sys_days day = floor<days>(sys_seconds{seconds{secondsSinceEpoch}});
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{seconds{secondsSinceEpoch} - duration_cast<seconds>(day.time_since_epoch())};
    const int hour = static_cast<int>(time.hours().count());
    char text[48];
    // On the twelve-hour clock hour 0 prints as 12 AM and hour 12 as 12 PM; 47109 seconds into a
    // day gives "1:05:09 PM".
    std::snprintf(text, sizeof text, "%u/%u/%d %d:%02d:%02d %s", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()), hour % 12 == 0 ? 12 : hour % 12,
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                  hour < 12 ? "AM" : "PM");
    return text;
}

}  // namespace

void ComingSoonManager::Awake() { Instance = engine::Ref<ComingSoonManager>(this); }

void ComingSoonManager::ShowComingSoonPopUp() {
    _popup = platform::Views::Current().GetPopup(ComingSoonTemplate);
    platform::Popup* popup = _popup.Get();
    if (!popup) return;
    popup->SetButtonActions({engine::Guard(*popup, [popup] { popup->Hide(); })});
    popup->Show();
}

void ComingSoonManager::ShowBetaTestPopup() {
    // Taken before the popup is shown and captured by value, so the stored time is that of this
    // call, not of the press.
    const std::string today = TodayText();
    if (!platform::Settings::Current().GetString(BetaPopupLastShownKey, "").empty()) return;
    _popup = platform::Views::Current().GetPopup(BetaTestTemplate);
    platform::Popup* popup = _popup.Get();
    if (!popup) return;
    popup->SetButtonActions({engine::Guard(*popup, [popup, today] {
        popup->Hide();
        // Listeners run before the setting is written, so during the event the key still reads as
        // empty.
        BetaPopupDismissed.Invoke();
        platform::Settings::Current().SetString(BetaPopupLastShownKey, today);
    })});
    popup->Show();
}

}  // namespace vellora
