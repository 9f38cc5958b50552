#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/Dispatcher.h"
#include "platform/socialservice/LocalSocialService.h"
#include "support/TempDir.h"

namespace platform {

// Simulated devices (players), each with its own folder, sharing one services.db; a manual clock.
class SocialFixture : public ::testing::Test {
protected:
    template <class T>
    struct Answer {
        std::optional<T> value;
        std::optional<std::string> error;
    };

    SocialFixture() {
        engine::Dispatcher::Clear();
        engine::Clock::Install(clock);
    }
    ~SocialFixture() override {
        devices.clear();
        engine::Dispatcher::Clear();
        engine::Clock::Install(nullptr);
    }

    LocalSocialOptions Options(const std::string& device) const {
        LocalSocialOptions options;
        options.databaseFile = dir / "services.db";
        options.deviceFolder = dir / device;
        return options;
    }
    LocalSocialService& Device(const std::string& name) {
        auto& device = devices[name];
        if (!device) device = std::make_unique<LocalSocialService>(Options(name));
        return *device;
    }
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
    void Restart(const std::string& name) {
        devices.erase(name);
        Device(name);
    }

    // Makes the request with callbacks that keep the answer, then runs one frame.
    template <class T, class Call>
    Answer<T> Await(Call call) {
        Answer<T> answer;
        call([&answer](const T& value) { answer.value = value; },
             [&answer](const std::string& error) { answer.error = error; });
        engine::Dispatcher::Drain();
        return answer;
    }
    template <class Call>
    Answer<bool> AwaitDone(Call call) {
        Answer<bool> answer;
        call([&answer] { answer.value = true; }, [&answer](const std::string& error) { answer.error = error; });
        engine::Dispatcher::Drain();
        return answer;
    }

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

    testsupport::TempDir dir;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::map<std::string, std::unique_ptr<LocalSocialService>> devices;
};

}  // namespace platform
