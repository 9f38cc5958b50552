/*
 * Turns a wait in seconds into an absolute time in local ticks and hands the notification to the
 * platform scheduler. Awake keeps one instance alive across scene loads, and Start registers the
 * channel that Send names. Ids leave and enter as decimal text: ScheduleNotification writes them
 * and CancelNotification parses them back.
 */
#include "shell/notifications/LocalNotificationSystem.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/notifications/ChannelNotificationScheduler.h"

namespace vellora {

LocalNotificationSystem* LocalNotificationSystem::Instance() {
    if (!instance) engine::Log::Error("LocalNotificationSystem: there is no instance");
    return instance.Get();
}

void LocalNotificationSystem::Awake() {
    engine::Engine& running = engine::Engine::Current();
    // A duplicate destroys its whole node and returns before it can replace the instance already
    // in place.
    if (instance && instance.Get() != this) {
        running.Destroy(GetNode());
        return;
    }
    instance = this;
    running.Scenes().DontDestroyOnLoad(GetNode());
}

void LocalNotificationSystem::Start() { Init(); }

void LocalNotificationSystem::Init() {
    platform::ChannelNotificationScheduler::Current().RegisterChannel(
        {ChannelId, "Default", "Generic notifications", 4});
}

std::string LocalNotificationSystem::ScheduleNotification(const std::string& title, const std::string& description,
                                                          std::uint64_t seconds) {
    // Test mode sends an extra copy after 5 seconds. Its id is dropped, so the returned text
    // cancels only the regular notification.
    if (TestNotification) Send(title, description, 5);
    return std::to_string(Send(title, description, seconds));
}

int LocalNotificationSystem::Send(const std::string& title, const std::string& description, std::uint64_t seconds) {
    const std::int64_t now = engine::Clock::Current().LocalTicks();
    // A wait too long for the tick line fires at its far end rather than wrapping into the past.
    const auto room = static_cast<std::uint64_t>((std::numeric_limits<std::int64_t>::max() - now) /
                                                 engine::Clock::TicksPerSecond);
    // A wait of 60 gives now plus 60 times TicksPerSecond. Since room is the number of whole
    // seconds left before the largest tick, neither the cast nor the product can overflow in the
    // second branch.
    const std::int64_t fireTime =
        seconds > room ? std::numeric_limits<std::int64_t>::max()
                       : now + static_cast<std::int64_t>(seconds) * engine::Clock::TicksPerSecond;
    return platform::ChannelNotificationScheduler::Current().SendNotification({title, description, fireTime},
                                                                              ChannelId);
}

void LocalNotificationSystem::CancelNotification(const std::string& your_request_id) {
    int id = 0;
    const char* begin = your_request_id.data();
    const char* end = begin + your_request_id.size();
    const auto [stop, error] = std::from_chars(begin, end, id);
    // The whole text must be a number that fits an int: "12a" parses as 12 but stops short of the
    // end, so it is refused. An empty text is refused too, but without a warning.
    if (error != std::errc() || stop != end) {
        if (!your_request_id.empty()) {
            engine::Log::Warning("LocalNotificationSystem: \"" + your_request_id +
                                 "\" is not an id of this scheduler; nothing cancelled");
        }
        return;
    }
    // The text "-1" parses well, yet it is not passed to the scheduler and is not logged.
    if (id == -1) return;
    platform::ChannelNotificationScheduler::Current().CancelNotification(id);
}

}  // namespace vellora
