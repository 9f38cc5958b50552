/*
 * Defines the tables behind the social store and fills the topic table when a store is
 * constructed. The constructor passes the schema to the database under the name "social" and then
 * adds the given topics, so the tables must exist before the insert runs. Rows point at users by
 * number, while the text ids face outward. Posts and comments share one activities table and are
 * told apart by target_kind.
 */
#include "platform/socialservice/SocialStore.h"

namespace platform {

namespace {

// The primary keys carry the duplicate rules: one user holds a given reaction on an activity once,
// and mentions are numbered by position within their activity. In social_activities, target_id has
// no foreign key because its meaning depends on target_kind: a topic id, or the parent activity's
// number as text for a comment. Code that inserts must therefore check the target itself.
// AUTOINCREMENT keeps ids growing without reuse, which lets "id < cursor, newest first" paging
// work.
const std::vector<std::string> Schema = {
    R"sql(
    CREATE TABLE social_users (
        num INTEGER PRIMARY KEY AUTOINCREMENT,
        id TEXT NOT NULL UNIQUE,
        display_name TEXT NOT NULL,
        name_key TEXT NOT NULL,
        anonymous INTEGER NOT NULL,
        push_enabled INTEGER NOT NULL DEFAULT 1,
        created_at INTEGER NOT NULL);
    CREATE TABLE social_properties (
        user_num INTEGER NOT NULL REFERENCES social_users (num),
        is_private INTEGER NOT NULL,
        name TEXT NOT NULL,
        value TEXT NOT NULL,
        PRIMARY KEY (user_num, is_private, name));
    CREATE TABLE social_identities (
        provider TEXT NOT NULL,
        provider_user_id TEXT NOT NULL,
        token_digest TEXT NOT NULL,
        user_num INTEGER NOT NULL REFERENCES social_users (num),
        PRIMARY KEY (provider, provider_user_id));
    CREATE TABLE social_sessions (
        digest TEXT PRIMARY KEY,
        user_num INTEGER NOT NULL REFERENCES social_users (num));
    CREATE TABLE social_friends (
        user_num INTEGER NOT NULL REFERENCES social_users (num),
        friend_num INTEGER NOT NULL REFERENCES social_users (num),
        seq INTEGER NOT NULL,
        PRIMARY KEY (user_num, friend_num));
    CREATE INDEX social_friends_seq ON social_friends (user_num, seq);
    CREATE TABLE social_topics (id TEXT PRIMARY KEY);
    CREATE TABLE social_topic_followers (
        topic_id TEXT NOT NULL REFERENCES social_topics (id),
        user_num INTEGER NOT NULL REFERENCES social_users (num),
        PRIMARY KEY (user_num, topic_id));
    CREATE TABLE social_activities (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        author_num INTEGER NOT NULL REFERENCES social_users (num),
        target_kind INTEGER NOT NULL,
        target_id TEXT NOT NULL,
        text TEXT NOT NULL,
        created_at INTEGER NOT NULL);
    CREATE INDEX social_activities_target ON social_activities (target_kind, target_id, id);
    CREATE INDEX social_activities_author ON social_activities (author_num, target_kind, id);
    CREATE TABLE social_mentions (
        activity_id INTEGER NOT NULL REFERENCES social_activities (id),
        position INTEGER NOT NULL,
        user_id TEXT NOT NULL,
        start_offset INTEGER NOT NULL,
        end_offset INTEGER NOT NULL,
        PRIMARY KEY (activity_id, position));
    CREATE TABLE social_reactions (
        activity_id INTEGER NOT NULL REFERENCES social_activities (id),
        user_num INTEGER NOT NULL REFERENCES social_users (num),
        reaction TEXT NOT NULL,
        PRIMARY KEY (activity_id, user_num, reaction));
    CREATE TABLE social_notifications (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        recipient_num INTEGER NOT NULL REFERENCES social_users (num),
        sender TEXT NOT NULL,
        status TEXT NOT NULL,
        text TEXT NOT NULL,
        action_type TEXT,
        created_at INTEGER NOT NULL);
    CREATE INDEX social_notifications_recipient ON social_notifications (recipient_num, id);
    CREATE TABLE social_notification_data (
        notification_id INTEGER NOT NULL REFERENCES social_notifications (id),
        name TEXT NOT NULL,
        value TEXT NOT NULL,
        PRIMARY KEY (notification_id, name));
    CREATE TABLE social_referrals (
        referred_num INTEGER PRIMARY KEY REFERENCES social_users (num),
        referrer_num INTEGER NOT NULL REFERENCES social_users (num),
        seq INTEGER NOT NULL);
    CREATE INDEX social_referrals_referrer ON social_referrals (referrer_num, seq);
    )sql",
};

}  // namespace

// The store keeps only a reference to `db`, so the database must outlive it.
SocialStore::SocialStore(ServicesDatabase& db, const std::vector<std::string>& topics) : db_(db) {
    db_.Migrate("social", Schema);
    // Adding topics can be repeated: ids already present are ignored, and ids absent from `topics`
    // are not deleted. A table holding a and b, given b and c, ends with a, b and c.
    db_.Write([&] {
        for (const auto& topic : topics) db_.Execute("INSERT OR IGNORE INTO social_topics (id) VALUES (?1)", topic);
    });
}

}  // namespace platform
