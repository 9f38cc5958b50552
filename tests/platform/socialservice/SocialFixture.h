#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/socialservice/LocalSocialService.h"
#include "support/DeviceFixture.h"

namespace platform {

// Simulated devices (players), each with its own folder, sharing one services.db; a manual clock.
class SocialFixture : public testsupport::DeviceFixture<LocalSocialService, LocalSocialOptions, std::string> {
protected:
    // An initialised device; its user is named after the device.
    LocalSocialService& Ready(const std::string& name) {
        auto& device = Device(name);
        if (!device.IsInitialized()) {
            EXPECT_TRUE(AwaitDone([&](auto ok, auto fail) { device.Init(ok, fail); }).value);
            UserUpdate update;
            update.displayName = name;
            EXPECT_TRUE(AwaitDone([&](auto ok, auto fail) { device.UpdateUser(update, ok, fail); }).value);
        }
        return device;
    }
    std::string Id(const std::string& name) { return Ready(name).CurrentUser().id; }

    Activity Post(const std::string& device, const std::string& text, PostTarget target = PostTarget::ToTimeline()) {
        auto posted =
            Await<Activity>([&](auto ok, auto fail) { Ready(device).PostActivity({text}, target, ok, fail); });
        EXPECT_TRUE(posted.value) << posted.error.value_or("no answer");
        return posted.value.value_or(Activity{});
    }
    void Befriend(const std::string& device, const std::string& other) {
        auto added = Await<int>([&](auto ok, auto fail) { Ready(device).AddFriends({Id(other)}, ok, fail); });
        EXPECT_TRUE(added.value) << added.error.value_or("no answer");
    }
    Page<SocialNotification> Inbox(const std::string& device, std::vector<std::string> statuses = {"unread", "read"}) {
        auto page = Await<Page<SocialNotification>>(
            [&](auto ok, auto fail) { Ready(device).GetNotifications(statuses, {}, ok, fail); });
        EXPECT_TRUE(page.value) << page.error.value_or("no answer");
        return page.value.value_or(Page<SocialNotification>{});
    }
};

}  // namespace platform
