/*
 * Records which users follow which topics, and lists the topics. Follow insists that each topic
 * exists, whereas Following only looks for a follower row, so an unknown topic simply reads as not
 * followed.
 */
#include "platform/socialservice/SocialStore.h"

#include "platform/socialservice/SocialStoreCommon.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform {

using namespace socialstore;

// Opens no Read or Write of its own; Follow calls it inside its write, just before changing the
// topic's follower row.
void SocialStore::RequireTopic(const std::string& topicId) {
    auto select = db_.Prepare("SELECT 1 FROM social_topics WHERE id = ?1");
    select.Bind(1, topicId);
    if (!select.Step()) throw ServiceError(404, "Topic not found: " + topicId.substr(0, 64));
}

int SocialStore::Follow(std::int64_t num, const std::vector<std::string>& topicIds, bool follow) {
    CheckIdList(topicIds);
    return db_.Write([&] {
        for (const auto& topic : topicIds) {
            RequireTopic(topic);
            if (follow) {
                db_.Execute("INSERT OR IGNORE INTO social_topic_followers (topic_id, user_num) VALUES (?1, ?2)", topic,
                            num);
            } else {
                db_.Execute("DELETE FROM social_topic_followers WHERE topic_id = ?1 AND user_num = ?2", topic, num);
            }
        }
        // Counted after the changes, over all topics the user follows and not only those listed.
        // An empty list changes nothing and returns the current total.
        auto count = db_.Prepare("SELECT COUNT(*) FROM social_topic_followers WHERE user_num = ?1");
        count.Bind(1, num);
        count.Step();
        return count.Int(0);
    });
}

std::map<std::string, bool> SocialStore::Following(std::int64_t num, const std::vector<std::string>& topicIds,
                                                   bool everyId) {
    CheckIdList(topicIds);
    return db_.Read([&] {
        std::map<std::string, bool> answer;
        for (const auto& topic : topicIds) {
            auto select = db_.Prepare("SELECT 1 FROM social_topic_followers WHERE topic_id = ?1 AND user_num = ?2");
            select.BindAll(topic, num);
            bool following = select.Step();
            // For a user who follows a but not b, asking about both gives {a: true}, or {a: true,
            // b: false} with everyId.
            if (following || everyId) answer[topic] = following;
        }
        return answer;
    });
}

Page<Topic> SocialStore::Topics(int limit, const std::string& cursor) {
    auto offset = OffsetCursor(cursor);
    return db_.Read([&] {
        // Offset pages need a fixed order from one call to the next, which sorting by id provides.
        auto select = db_.Prepare("SELECT id FROM social_topics ORDER BY id LIMIT ?2 OFFSET ?1");
        select.BindAll(offset, limit + 1);
        std::vector<Topic> topics;
        while (select.Step()) topics.push_back({select.Text(0)});
        return MakeOffsetPage(std::move(topics), limit, offset);
    });
}

}  // namespace platform
