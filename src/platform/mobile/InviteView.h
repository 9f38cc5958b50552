#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ServiceSlot.h"

namespace platform {

// What an invite carries: who invites (so that a player joining through it is counted for them) and, when a
// picture is shared, the picture's file.
struct InviteContent {
    std::string referrerId;
    std::string imageFile;
};

// How an invite ended; each answer names the channel it went through. Any callback may be empty.
struct InviteCallbacks {
    std::function<void(const std::string& channel)> sent;
    std::function<void(const std::string& channel)> cancelled;
    std::function<void(const std::string& channel, const std::string& message)> failed;
};

// The platform's invite view: the player picks a channel to send an invite through. Answers arrive later on
// the main thread, never inside the call. Main thread only.
class InviteView : public engine::ServiceSlot<InviteView> {
public:
    virtual ~InviteView() = default;

    // Opens the view; false when it cannot open (the callbacks then never run).
    virtual bool Open(const InviteContent& content, InviteCallbacks callbacks) = 0;

    // The device's invite view until another is installed: a LocalInviteView that keeps no file.
    static std::shared_ptr<InviteView> MakeDefault();
};

}  // namespace platform
