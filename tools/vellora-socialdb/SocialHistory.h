#pragma once
#include <cstdint>
#include <string>

#include "platform/socialservice/SocialStore.h"

namespace vellora {

// Writes a social history for timing the feed: `activities` activities from many users, of which the measured
// player and 20 friends wrote 200 timeline posts, spread over the whole history (the player 40 of them), and
// each of those posts has three likes. The other users' activities are timeline posts and, one in ten, comments
// on an earlier post. Everything goes through the store, in transactions of many activities each.
class SocialHistory {
public:
    static constexpr std::int64_t MeasuredPosts = 200;
    static constexpr int Friends = 20;
    static constexpr std::int64_t PlayerPosts = 40;

    SocialHistory(platform::SocialStore& store, std::uint64_t seed) : store_(store), seed_(seed) {}

    // Needs at least MeasuredPosts activities; returns the measured player's user id.
    std::string Write(std::int64_t activities);
    // Writes `count` notifications to the player `playerId` from its friends' likes, comments and new friends,
    // newest last, one in five of them "consumed" (a collected reward), the others "unread" or "read"; and as
    // many again to other users, so that the player's are spread among others'.
    void WriteNotifications(const std::string& playerId, std::int64_t count);

private:
    std::int64_t NewUser(const std::string& name);

    platform::SocialStore& store_;
    std::uint64_t seed_;
};

}  // namespace vellora
