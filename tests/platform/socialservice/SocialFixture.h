#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/BackendSessions.h"
#include "platform/servicesdb/ServicesDatabase.h"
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

    // The custom identity of the backend account `backendId` with the proof of a new session of that account,
    // as a game signed in to the backend sends it.
    SocialIdentity Account(std::int64_t backendId, std::string token = "0123456789abcdef0123456789abcdef") {
        SocialIdentity identity{"beamable_id", std::to_string(backendId), std::move(token), {}};
        identity.proof = Sessions().Open(backendId);
        return identity;
    }
    // The backend's sessions, as the backend keeps them in the shared database.
    BackendSessions& Sessions() {
        if (!sessionsDb) sessionsDb = std::make_unique<ServicesDatabase>(dir / "services.db");
        if (!sessions) sessions = std::make_unique<BackendSessions>(*sessionsDb);
        return *sessions;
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

    std::unique_ptr<ServicesDatabase> sessionsDb;
    std::unique_ptr<BackendSessions> sessions;
};

}  // namespace platform
