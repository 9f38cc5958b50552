#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace vellora {

// Reminders with the caller's own title and text on the device's notification channel "1". One instance for the
// whole run: a second one destroys its object as it wakes. Ids are whole numbers in decimal text and cancel only
// here, never through the category scheduler (nor the other way round).
class LocalNotificationSystem : public engine::Component {
public:
    static constexpr const char* ChannelId = "1";

    // Every scheduling also sends a copy five seconds from now.
    bool TestNotification = false;

    // The registered instance; null, with an error logged, when there is none.
    static LocalNotificationSystem* Instance();

    // The id of a notification firing `seconds` from now (device local time); "-1" when the device refused it.
    std::string ScheduleNotification(const std::string& title, const std::string& description, std::uint64_t seconds);
    // Cancels the notification with that id. A text that is not a whole number (such as an id of the category
    // scheduler), or "-1", cancels nothing.
    void CancelNotification(const std::string& your_request_id);
    // Registers the channel.
    void Init();
    bool InitCheck() const { return true; }

protected:
    void Awake() override;
    void Start() override;

private:
    static int Send(const std::string& title, const std::string& description, std::uint64_t seconds);

    static inline engine::Ref<LocalNotificationSystem> instance;
};

}  // namespace vellora
