/*
 * Fills a social store with a synthetic history whose choices come from a seeded generator. Write
 * creates the users, picks the places of the measured posts, then walks through the activities in
 * order, posting or commenting in batches, and adds the likes last. WriteNotifications needs the
 * player id that Write returns and adds notifications in batches of the same size. Both reach the
 * database through the store, grouping activities into transactions.
 */
#include "SocialHistory.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

namespace vellora {

namespace {
// With 25,000 activities the loop in Write runs three transactions: 0 to 9,999, 10,000 to 19,999
// and 20,000 to 24,999.
constexpr std::int64_t ActivitiesPerTransaction = 10'000;
constexpr std::size_t LikesPerMeasuredPost = 3;
}  // namespace

std::int64_t SocialHistory::NewUser(const std::string& name) {
    const std::int64_t num = store_.CreateUser(false);
    platform::UserUpdate update;
    update.displayName = name;
    store_.UpdateUser(num, update);
    return num;
}

std::string SocialHistory::Write(std::int64_t activities) {
    // With fewer activities than measured posts there would not be enough distinct places, and the
    // range of the pick below would become empty.
    if (activities < MeasuredPosts) throw std::invalid_argument("a history needs at least 200 activities");
    std::mt19937_64 random(seed_);
    auto& db = store_.Db();

    std::int64_t player = 0;
    std::vector<std::int64_t> authors;  // of the measured posts, shuffled
    std::vector<std::int64_t> others;
    db.Write([&] {
        player = NewUser("Measured Player");
        std::vector<std::string> friendIds;
        // One entry per measured post: 40 for the player, then (200 - 40) / 20 = 8 for each
        // friend, 200 in all. The constants must keep dividing evenly, or the list ends up shorter
        // than the number of measured posts.
        authors.assign(PlayerPosts, player);
        for (int i = 1; i <= Friends; ++i) {
            const std::int64_t friendNum = NewUser("Friend " + std::to_string(i));
            friendIds.push_back(store_.LoadUser(friendNum, false).id);
            authors.insert(authors.end(), (MeasuredPosts - PlayerPosts) / Friends, friendNum);
        }
        store_.SetFriends(player, friendIds, true);
        // One user per thousand activities, but at least ten: 5,000 activities give 10 users,
        // 50,000 give 50. The minimum also leaves enough users for the likes of a post to come
        // from different ones.
        const std::int64_t otherUsers = std::max<std::int64_t>(10, activities / 1000);
        for (std::int64_t i = 1; i <= otherUsers; ++i) others.push_back(NewUser("Player " + std::to_string(i)));
    });
    // Mixes the player's and the friends' posts over time; otherwise the player's 40 would all
    // come first.
    std::shuffle(authors.begin(), authors.end(), random);

    // Where in the history the measured posts fall: 200 distinct places, uniformly over it.
    std::vector<std::int64_t> places(static_cast<std::size_t>(activities));
    std::vector<char> measured(static_cast<std::size_t>(activities), 0);
    for (std::int64_t i = 0; i < activities; ++i) places[static_cast<std::size_t>(i)] = i;
    // A partial shuffle: step i swaps a random entry from i onwards into position i. Positions
    // already settled are not drawn again, so no place is chosen twice, and only the first 200
    // entries need settling.
    for (std::int64_t i = 0; i < MeasuredPosts; ++i) {
        std::uniform_int_distribution<std::int64_t> pick(i, activities - 1);
        std::swap(places[static_cast<std::size_t>(i)], places[static_cast<std::size_t>(pick(random))]);
        measured[static_cast<std::size_t>(places[static_cast<std::size_t>(i)])] = 1;
    }
    // This list takes eight bytes per activity and is no longer needed once the flags are set;
    // clearing alone would keep its memory.
    places.clear();
    places.shrink_to_fit();

    std::uniform_int_distribution<std::size_t> anyOther(0, others.size() - 1);
    std::uniform_int_distribution<int> tenth(0, 9);
    std::vector<std::string> posts;  // timeline posts so far, for comments
    std::vector<std::string> measuredIds;
    std::size_t nextAuthor = 0;
    for (std::int64_t from = 0; from < activities; from += ActivitiesPerTransaction) {
        const std::int64_t to = std::min(activities, from + ActivitiesPerTransaction);
        // A transaction that meets a busy database runs again from its start.
        const std::size_t postsBefore = posts.size(), measuredBefore = measuredIds.size(), authorBefore = nextAuthor;
        const std::mt19937_64 randomBefore = random;
        db.Write([&] {
            // On a first run these lines change nothing. On a rerun they drop the ids of the
            // undone attempt and rewind the author index and the generator, so that the same
            // choices are made again.
            posts.resize(postsBefore);
            measuredIds.resize(measuredBefore);
            nextAuthor = authorBefore;
            random = randomBefore;
            for (std::int64_t i = from; i < to; ++i) {
                const std::string text = "Post " + std::to_string(i);
                if (measured[static_cast<std::size_t>(i)]) {
                    // There are as many flags set as authors, so the index reaches the end of the
                    // list exactly at the last measured post.
                    auto post = store_.Post(authors[nextAuthor++], {text}, platform::PostTarget::ToTimeline());
                    measuredIds.push_back(post.id);
                    posts.push_back(post.id);
                } else if (!posts.empty() && tenth(random) == 0) {
                    std::uniform_int_distribution<std::size_t> anyPost(0, posts.size() - 1);
                    store_.Post(others[anyOther(random)], {"Comment " + std::to_string(i)},
                                platform::PostTarget::CommentOn(posts[anyPost(random)]));
                } else {
                    auto post = store_.Post(others[anyOther(random)], {text}, platform::PostTarget::ToTimeline());
                    posts.push_back(post.id);
                }
            }
        });
    }
    db.Write([&] {
        // Three different users like each post.
        std::mt19937_64 likers(seed_);
        for (const auto& id : measuredIds) {
            const std::size_t first = anyOther(likers);
            for (std::size_t like = 0; like < LikesPerMeasuredPost; ++like) {
                // Consecutive users, wrapping at the end: with ten users and a first index of 9,
                // the likes come from 9, 0 and 1.
                store_.React(others[(first + like) % others.size()], id, "like", true);
            }
        }
    });
    return store_.LoadUser(player, false).id;
}

// The other recipient is created even when the count is 0; the loop then does nothing.
void SocialHistory::WriteNotifications(const std::string& playerId, std::int64_t count) {
    static const char* const Texts[] = {"Friend liked your post", "Friend commented on your post",
                                        "Friend added you as a friend", "Here is your reward!"};
    const std::int64_t player = store_.NumOf(playerId);
    const std::int64_t other = NewUser("Other Recipient");
    auto& db = store_.Db();
    for (std::int64_t from = 0; from < count; from += ActivitiesPerTransaction) {
        const std::int64_t to = std::min(count, from + ActivitiesPerTransaction);
        db.Write([&] {
            for (std::int64_t i = from; i < to; ++i) {
                const platform::NotificationContent content{Texts[i % 4], std::nullopt};
                store_.Notify(other, "system", content);
                // The player's notification must come second: the id read next is that of the last
                // one written, and the status changes below are meant for the player's.
                store_.Notify(player, "system", content);
                const std::string id = std::to_string(store_.LastNotificationId());
                // Of every five, the first becomes consumed and the second read, and the other
                // three keep the status they were created with. For a count of 10, numbers 0 and 5
                // are consumed, 1 and 6 read.
                if (i % 5 == 0) {
                    store_.SetStatus(player, "consumed", {id});
                } else if (i % 5 == 1) {
                    store_.SetStatus(player, "read", {id});
                }
            }
        });
    }
}

}  // namespace vellora
