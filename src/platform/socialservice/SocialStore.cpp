#include "platform/socialservice/SocialStore.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/Clock.h"
#include "platform/servicesdb/Secrets.h"
#include "platform/servicesdb/ServiceErrors.h"
#include "platform/socialservice/CaseFold.h"

namespace platform {

namespace {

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

constexpr std::int64_t NoCursor = std::numeric_limits<std::int64_t>::max();

std::int64_t NowUnixSeconds() {
    return engine::Clock::Current().UtcUnixMilliseconds() / 1000;
}

void CheckSize(const std::string& text, std::size_t limit, const std::string& what) {
    if (text.size() > limit) {
        throw ServiceError(400, what + " is too long (at most " + std::to_string(limit) + " bytes)");
    }
}

std::optional<std::int64_t> ParseNumber(const std::string& text) {
    std::int64_t value = 0;
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A cursor is a number: the key a keyset page runs backwards from (newest first), or the offset an offset
// page runs forwards from. No cursor starts at the beginning.
std::int64_t CursorNumber(const std::string& cursor, std::int64_t start) {
    if (cursor.empty()) return start;
    auto value = ParseNumber(cursor);
    if (!value) throw ServiceError(400, "Invalid cursor");
    return *value;
}

std::int64_t KeyCursor(const std::string& cursor) { return CursorNumber(cursor, NoCursor); }
std::int64_t OffsetCursor(const std::string& cursor) { return CursorNumber(cursor, 0); }

// Rows are read one past the page; the extra row only tells that another page follows.
template <class T>
Page<T> MakePage(std::vector<std::pair<std::int64_t, T>> rows, int limit) {
    Page<T> page;
    page.lastPage = rows.size() <= static_cast<std::size_t>(limit);
    if (!page.lastPage) {
        rows.resize(static_cast<std::size_t>(limit));
        page.nextCursor = std::to_string(rows.back().first);
    }
    for (auto& row : rows) page.entries.push_back(std::move(row.second));
    return page;
}

template <class T>
Page<T> MakeOffsetPage(std::vector<T> rows, int limit, std::int64_t offset) {
    Page<T> page;
    page.lastPage = rows.size() <= static_cast<std::size_t>(limit);
    if (!page.lastPage) {
        rows.resize(static_cast<std::size_t>(limit));
        page.nextCursor = std::to_string(offset + limit);
    }
    page.entries = std::move(rows);
    return page;
}

// Bit i stands for status i of "unread", "read", "consumed".
int StatusMask(const std::vector<std::string>& statuses) {
    static const char* names[] = {"unread", "read", "consumed"};
    if (statuses.empty()) throw ServiceError(400, "No notification status given");
    int mask = 0;
    for (const auto& status : statuses) {
        auto found = std::find(std::begin(names), std::end(names), status);
        if (found == std::end(names)) throw ServiceError(400, "Unknown notification status: " + status);
        mask |= 1 << (found - std::begin(names));
    }
    return mask;
}

constexpr const char* StatusFilter =
    "((?2 & 1 AND status = 'unread') OR (?2 & 2 AND status = 'read') OR (?2 & 4 AND status = 'consumed'))";

void CheckIdentity(const SocialIdentity& identity) {
    if (identity.provider.empty() || identity.userId.empty() || identity.token.empty()) {
        throw ServiceError(400, "An identity needs a provider, a user id and a token");
    }
    CheckSize(identity.provider, SocialStore::MaxIdentityBytes, "The identity provider");
    CheckSize(identity.userId, SocialStore::MaxIdentityBytes, "The identity user id");
    CheckSize(identity.token, SocialStore::MaxIdentityBytes, "The identity token");
}

void CheckProperties(const SocialProperties& properties) {
    for (const auto& [key, value] : properties) {
        if (key.empty()) throw ServiceError(400, "A property needs a name");
        CheckSize(key, SocialStore::MaxPropertyKeyBytes, "The property name " + key.substr(0, 32));
        CheckSize(value, SocialStore::MaxPropertyValueBytes, "The value of " + key.substr(0, 32));
    }
}

void CheckIdList(const std::vector<std::string>& ids) {
    if (ids.size() > SocialStore::MaxIdsPerCall) {
        throw ServiceError(400, "At most " + std::to_string(SocialStore::MaxIdsPerCall) + " ids per request");
    }
}

}  // namespace

SocialStore::SocialStore(ServicesDatabase& db, const std::vector<std::string>& topics) : db_(db) {
    db_.Migrate("social", Schema);
    db_.Write([&] {
        for (const auto& topic : topics) db_.Execute("INSERT OR IGNORE INTO social_topics (id) VALUES (?1)", topic);
    });
}

// --- Users, sessions and identities.

std::int64_t SocialStore::CreateUser(bool anonymous) {
    return db_.Write([&] {
        for (;;) {
            auto id = std::to_string(Secrets::RandomId());
            auto taken = db_.Prepare("SELECT 1 FROM social_users WHERE id = ?1");
            taken.Bind(1, id);
            if (taken.Step()) continue;
            db_.Execute(
                "INSERT INTO social_users (id, display_name, name_key, anonymous, created_at)"
                " VALUES (?1, '', '', ?2, ?3)",
                id, anonymous, NowUnixSeconds());
            return db_.LastInsertRowId();
        }
    });
}

std::int64_t SocialStore::NumOf(const std::string& userId) {
    return db_.Read([&] {
        auto select = db_.Prepare("SELECT num FROM social_users WHERE id = ?1");
        select.Bind(1, userId);
        if (!select.Step()) throw ServiceError(404, "User not found: " + userId.substr(0, 64));
        return select.Int64(0);
    });
}

SocialUser SocialStore::LoadUser(std::int64_t num, bool withPrivate) {
    return db_.Read([&] {
        SocialUser user;
        auto select = db_.Prepare("SELECT id, display_name, anonymous FROM social_users WHERE num = ?1");
        select.Bind(1, num);
        if (!select.Step()) throw ServiceError(404, "User not found");
        user.id = select.Text(0);
        user.displayName = select.Text(1);
        user.anonymous = select.Int64(2) != 0;
        auto properties = db_.Prepare(
            "SELECT is_private, name, value FROM social_properties WHERE user_num = ?1 AND (is_private = 0 OR ?2)");
        properties.BindAll(num, withPrivate);
        while (properties.Step()) {
            (properties.Int64(0) ? user.privateProperties : user.publicProperties)[properties.Text(1)] =
                properties.Text(2);
        }
        return user;
    });
}

void SocialStore::UpdateUser(std::int64_t num, const UserUpdate& update) {
    if (update.displayName) CheckSize(*update.displayName, MaxDisplayNameBytes, "The display name");
    CheckProperties(update.publicProperties);
    CheckProperties(update.privateProperties);
    db_.Write([&] {
        if (update.displayName) {
            db_.Execute("UPDATE social_users SET display_name = ?2, name_key = ?3 WHERE num = ?1", num,
                        *update.displayName, CaseFold::Fold(*update.displayName));
        }
        for (bool isPrivate : {false, true}) {
            for (const auto& [key, value] : isPrivate ? update.privateProperties : update.publicProperties) {
                db_.Execute(
                    "INSERT INTO social_properties (user_num, is_private, name, value) VALUES (?1, ?2, ?3, ?4)"
                    " ON CONFLICT (user_num, is_private, name) DO UPDATE SET value = excluded.value",
                    num, isPrivate, key, value);
            }
        }
    });
}

std::string SocialStore::OpenSession(std::int64_t num) {
    auto token = Secrets::RandomHex(32);
    db_.Write([&] {
        db_.Execute("INSERT INTO social_sessions (digest, user_num) VALUES (?1, ?2)", Secrets::Digest(token), num);
    });
    return token;
}

std::optional<std::int64_t> SocialStore::SessionUser(const std::string& token) {
    return db_.Read([&]() -> std::optional<std::int64_t> {
        auto select = db_.Prepare("SELECT user_num FROM social_sessions WHERE digest = ?1");
        select.Bind(1, Secrets::Digest(token));
        if (!select.Step()) return std::nullopt;
        return select.Int64(0);
    });
}

std::optional<std::int64_t> SocialStore::IdentityOwner(const SocialIdentity& identity) {
    CheckIdentity(identity);
    return db_.Read([&]() -> std::optional<std::int64_t> {
        auto select = db_.Prepare(
            "SELECT user_num, token_digest FROM social_identities WHERE provider = ?1 AND provider_user_id = ?2");
        select.BindAll(identity.provider, identity.userId);
        if (!select.Step()) return std::nullopt;
        if (select.Text(1) != Secrets::Digest(identity.token)) throw ServiceError(401, "invalid token");
        return select.Int64(0);
    });
}

void SocialStore::AddIdentity(std::int64_t num, const SocialIdentity& identity) {
    CheckIdentity(identity);
    db_.Write([&] {
        db_.Execute(
            "INSERT INTO social_identities (provider, provider_user_id, token_digest, user_num)"
            " VALUES (?1, ?2, ?3, ?4)",
            identity.provider, identity.userId, Secrets::Digest(identity.token), num);
        db_.Execute("UPDATE social_users SET anonymous = 0 WHERE num = ?1", num);
    });
}

// --- Activities.

std::int64_t SocialStore::ActivityRow(const std::string& activityId) {
    auto id = ParseNumber(activityId);
    if (id) {
        auto select = db_.Prepare("SELECT 1 FROM social_activities WHERE id = ?1");
        select.Bind(1, *id);
        if (select.Step()) return *id;
    }
    throw ServiceError(404, "Activity not found: " + activityId.substr(0, 64));
}

void SocialStore::RequireTopic(const std::string& topicId) {
    auto select = db_.Prepare("SELECT 1 FROM social_topics WHERE id = ?1");
    select.Bind(1, topicId);
    if (!select.Step()) throw ServiceError(404, "Topic not found: " + topicId.substr(0, 64));
}

void SocialStore::StoreMentions(std::int64_t activityId, const std::string& text,
                                std::vector<std::int64_t>* mentioned) {
    db_.Execute("DELETE FROM social_mentions WHERE activity_id = ?1", activityId);
    int position = 0;
    for (auto at = text.find(" @"); at != std::string::npos; at = text.find(" @", at + 1)) {
        auto start = at + 1;
        auto end = start + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        auto userId = text.substr(start + 1, end - start - 1);
        if (userId.empty()) continue;
        auto select = db_.Prepare("SELECT num FROM social_users WHERE id = ?1");
        select.Bind(1, userId);
        if (!select.Step()) continue;
        db_.Execute(
            "INSERT INTO social_mentions (activity_id, position, user_id, start_offset, end_offset)"
            " VALUES (?1, ?2, ?3, ?4, ?5)",
            activityId, position++, userId, static_cast<std::int64_t>(start), static_cast<std::int64_t>(end));
        if (mentioned) mentioned->push_back(select.Int64(0));
    }
}

std::int64_t SocialStore::AuthorOf(std::int64_t activityRow) {
    auto select = db_.Prepare("SELECT author_num FROM social_activities WHERE id = ?1");
    select.Bind(1, activityRow);
    return select.Step() ? select.Int64(0) : 0;
}

std::string SocialStore::UserIdOf(std::int64_t num) {
    auto select = db_.Prepare("SELECT id FROM social_users WHERE num = ?1");
    select.Bind(1, num);
    if (!select.Step()) throw ServiceError(404, "User not found");
    return select.Text(0);
}

std::string SocialStore::NameForNotice(std::int64_t num) {
    auto select = db_.Prepare("SELECT display_name FROM social_users WHERE num = ?1");
    select.Bind(1, num);
    auto name = select.Step() ? select.Text(0) : std::string();
    return name.empty() ? "Someone" : name;
}

Activity SocialStore::Post(std::int64_t authorNum, const ActivityContent& content, const PostTarget& target) {
    if (content.text.empty()) throw ServiceError(400, "An activity needs a text");
    CheckSize(content.text, MaxActivityTextBytes, "The activity text");
    auto id = db_.Write([&] {
        std::int64_t parentAuthor = 0;
        std::string parentId;
        if (target.kind == PostTarget::Kind::Topic) RequireTopic(target.id);
        if (target.kind == PostTarget::Kind::Comment) {
            auto parent = ActivityRow(target.id);
            parentId = std::to_string(parent);
            parentAuthor = AuthorOf(parent);
        }
        db_.Execute(
            "INSERT INTO social_activities (author_num, target_kind, target_id, text, created_at)"
            " VALUES (?1, ?2, ?3, ?4, ?5)",
            authorNum, static_cast<int>(target.kind), target.kind == PostTarget::Kind::Comment ? parentId : target.id,
            content.text, NowUnixSeconds());
        auto activityId = db_.LastInsertRowId();
        auto opened = target.kind == PostTarget::Kind::Comment ? parentId : std::to_string(activityId);
        auto author = NameForNotice(authorNum);
        auto sender = UserIdOf(authorNum);
        auto openActivity = NotificationAction{"open_activity", {{"$activity_id", opened}}};
        // A published post is two activities (topic feed and timeline) with one text: only the timeline copy
        // and comments tell the mentioned users.
        std::vector<std::int64_t> mentioned;
        StoreMentions(activityId, content.text, target.kind == PostTarget::Kind::Topic ? nullptr : &mentioned);
        std::sort(mentioned.begin(), mentioned.end());
        mentioned.erase(std::unique(mentioned.begin(), mentioned.end()), mentioned.end());
        for (auto user : mentioned) {
            if (user == authorNum) continue;
            auto where =
                target.kind == PostTarget::Kind::Comment ? " tagged you in a comment" : " tagged you in a post";
            Notify(user, sender, {author + where, openActivity});
        }
        if (parentAuthor != 0 && parentAuthor != authorNum) {
            Notify(parentAuthor, sender, {author + " commented on your post", openActivity});
        }
        return activityId;
    });
    return LoadActivity(std::to_string(id), authorNum);
}

Activity SocialStore::LoadActivity(const std::string& activityId, std::int64_t viewerNum) {
    return db_.Read([&] {
        auto id = ActivityRow(activityId);
        Activity activity;
        activity.id = std::to_string(id);
        auto select = db_.Prepare("SELECT author_num, text, created_at FROM social_activities WHERE id = ?1");
        select.Bind(1, id);
        select.Step();
        activity.author = LoadUser(select.Int64(0), false);
        activity.text = select.Text(1);
        activity.createdAt = select.Int64(2);
        auto comments = db_.Prepare("SELECT COUNT(*) FROM social_activities WHERE target_kind = ?1 AND target_id = ?2");
        comments.BindAll(static_cast<int>(PostTarget::Kind::Comment), activity.id);
        comments.Step();
        activity.commentsCount = comments.Int(0);
        auto reactions = db_.Prepare("SELECT reaction FROM social_reactions WHERE activity_id = ?1 AND user_num = ?2");
        reactions.BindAll(id, viewerNum);
        while (reactions.Step()) activity.myReactions.insert(reactions.Text(0));
        auto mentions = db_.Prepare(
            "SELECT user_id, start_offset, end_offset FROM social_mentions WHERE activity_id = ?1 ORDER BY position");
        mentions.Bind(1, id);
        while (mentions.Step()) activity.mentions.push_back({mentions.Text(0), mentions.Int(1), mentions.Int(2)});
        return activity;
    });
}

Activity SocialStore::Update(std::int64_t editorNum, const std::string& activityId, const ActivityContent& content) {
    if (content.text.empty()) throw ServiceError(400, "An activity needs a text");
    CheckSize(content.text, MaxActivityTextBytes, "The activity text");
    db_.Write([&] {
        auto id = ActivityRow(activityId);
        if (AuthorOf(id) != editorNum) throw ServiceError(403, "Only the author can update an activity");
        db_.Execute("UPDATE social_activities SET text = ?2 WHERE id = ?1", id, content.text);
        StoreMentions(id, content.text, nullptr);
    });
    return LoadActivity(activityId, editorNum);
}

void SocialStore::React(std::int64_t num, const std::string& activityId, const std::string& reaction, bool add) {
    if (reaction.empty()) throw ServiceError(400, "A reaction needs a name");
    CheckSize(reaction, MaxReactionBytes, "The reaction");
    db_.Write([&] {
        auto id = ActivityRow(activityId);
        if (!add) {
            db_.Execute("DELETE FROM social_reactions WHERE activity_id = ?1 AND user_num = ?2 AND reaction = ?3", id,
                        num, reaction);
            return;
        }
        int added =
            db_.Execute("INSERT OR IGNORE INTO social_reactions (activity_id, user_num, reaction) VALUES (?1, ?2, ?3)",
                        id, num, reaction);
        auto authorNum = AuthorOf(id);
        if (added > 0 && reaction == "like" && authorNum != num) {
            Notify(authorNum, UserIdOf(num),
                   {NameForNotice(num) + " liked your post",
                    NotificationAction{"open_activity", {{"$activity_id", std::to_string(id)}}}});
        }
    });
}

int SocialStore::ReactionsCount(const std::string& activityId) {
    return db_.Read([&] {
        auto select = db_.Prepare("SELECT COUNT(*) FROM social_reactions WHERE activity_id = ?1");
        select.Bind(1, ActivityRow(activityId));
        select.Step();
        return select.Int(0);
    });
}

Page<Activity> SocialStore::Activities(const ActivitiesQuery& query, std::int64_t viewerNum, int limit,
                                       const std::string& cursor) {
    auto before = KeyCursor(cursor);
    return db_.Read([&] {
        constexpr int timeline = static_cast<int>(PostTarget::Kind::Timeline);
        std::optional<Statement> select;
        switch (query.kind) {
            case ActivitiesQuery::Kind::Timeline:
                select.emplace(db_.Prepare(
                    "SELECT id FROM social_activities WHERE target_kind = ?1 AND id < ?3 AND (author_num = ?2"
                    " OR author_num IN (SELECT friend_num FROM social_friends WHERE user_num = ?2))"
                    " ORDER BY id DESC LIMIT ?4"));
                select->BindAll(timeline, viewerNum, before, limit + 1);
                break;
            case ActivitiesQuery::Kind::UserFeed:
                select.emplace(db_.Prepare(
                    "SELECT id FROM social_activities WHERE target_kind = ?1 AND author_num = ?2 AND id < ?3"
                    " ORDER BY id DESC LIMIT ?4"));
                select->BindAll(timeline, NumOf(query.id), before, limit + 1);
                break;
            case ActivitiesQuery::Kind::Topic:
            case ActivitiesQuery::Kind::Comments: {
                std::string target = query.id;
                if (query.kind == ActivitiesQuery::Kind::Topic) {
                    RequireTopic(query.id);
                } else {
                    target = std::to_string(ActivityRow(query.id));
                }
                auto kind =
                    query.kind == ActivitiesQuery::Kind::Topic ? PostTarget::Kind::Topic : PostTarget::Kind::Comment;
                select.emplace(
                    db_.Prepare("SELECT id FROM social_activities WHERE target_kind = ?1 AND target_id = ?2 AND id < ?3"
                                " ORDER BY id DESC LIMIT ?4"));
                select->BindAll(static_cast<int>(kind), target, before, limit + 1);
                break;
            }
        }
        std::vector<std::int64_t> ids;
        while (select->Step()) ids.push_back(select->Int64(0));
        std::vector<std::pair<std::int64_t, Activity>> rows;
        for (auto id : ids) rows.emplace_back(id, LoadActivity(std::to_string(id), viewerNum));
        return MakePage(std::move(rows), limit);
    });
}

// --- Friends and other users.

void SocialStore::SetFriends(std::int64_t num, const std::vector<std::string>& userIds, bool add) {
    CheckIdList(userIds);
    db_.Write([&] {
        for (const auto& userId : userIds) {
            auto other = NumOf(userId);
            if (other == num) throw ServiceError(400, "A user cannot be their own friend");
            if (!add) {
                db_.Execute(
                    "DELETE FROM social_friends WHERE (user_num = ?1 AND friend_num = ?2)"
                    " OR (user_num = ?2 AND friend_num = ?1)",
                    num, other);
                continue;
            }
            int added = 0;
            for (auto [from, to] : {std::pair(num, other), std::pair(other, num)}) {
                added += db_.Execute(
                    "INSERT OR IGNORE INTO social_friends (user_num, friend_num, seq)"
                    " VALUES (?1, ?2, (SELECT COALESCE(MAX(seq), 0) + 1 FROM social_friends))",
                    from, to);
            }
            if (added > 0) {
                auto self = UserIdOf(num);
                Notify(other, self,
                       {NameForNotice(num) + " added you as a friend",
                        NotificationAction{"open_profile", {{"$user_id", self}}}});
            }
        }
    });
}

bool SocialStore::IsFriend(std::int64_t num, std::int64_t otherNum) {
    return db_.Read([&] {
        auto select = db_.Prepare("SELECT 1 FROM social_friends WHERE user_num = ?1 AND friend_num = ?2");
        select.BindAll(num, otherNum);
        return select.Step();
    });
}

int SocialStore::FriendsCount(std::int64_t num) {
    return db_.Read([&] {
        auto select = db_.Prepare("SELECT COUNT(*) FROM social_friends WHERE user_num = ?1");
        select.Bind(1, num);
        select.Step();
        return select.Int(0);
    });
}

Page<SocialUser> SocialStore::Friends(std::int64_t num, int limit, const std::string& cursor) {
    return UsersBySeq(
        "SELECT friend_num, seq FROM social_friends WHERE user_num = ?1 AND seq < ?2 ORDER BY seq DESC LIMIT ?3", num,
        limit, cursor);
}

Page<SocialUser> SocialStore::Suggestions(std::int64_t num, int limit, const std::string& cursor) {
    auto offset = OffsetCursor(cursor);
    return db_.Read([&] {
        // Friends of friends first (most shared friends first), then the newest users.
        auto select = db_.Prepare(
            "SELECT c.num FROM ("
            "  SELECT f2.friend_num AS num, 0 AS grp, COUNT(*) AS weight"
            "    FROM social_friends f1 JOIN social_friends f2 ON f2.user_num = f1.friend_num"
            "   WHERE f1.user_num = ?1 GROUP BY f2.friend_num"
            "  UNION ALL SELECT num, 1, 0 FROM social_users) c"
            " WHERE c.num != ?1 AND c.num NOT IN (SELECT friend_num FROM social_friends WHERE user_num = ?1)"
            " GROUP BY c.num ORDER BY MIN(c.grp), MAX(c.weight) DESC, c.num DESC LIMIT ?3 OFFSET ?2");
        select.BindAll(num, offset, limit + 1);
        std::vector<std::int64_t> nums;
        while (select.Step()) nums.push_back(select.Int64(0));
        std::vector<SocialUser> users;
        for (auto found : nums) users.push_back(LoadUser(found, false));
        return MakeOffsetPage(std::move(users), limit, offset);
    });
}

Page<SocialUser> SocialStore::FindUsers(const std::string& text, std::int64_t excludedNum, int limit,
                                        const std::string& cursor) {
    CheckSize(text, MaxSearchBytes, "The search text");
    auto before = KeyCursor(cursor);
    return db_.Read([&] {
        // instr is a literal match: no character of the text acts as a pattern.
        auto select = db_.Prepare(
            "SELECT num FROM social_users WHERE instr(name_key, ?1) > 0 AND num != ?2 AND num < ?3"
            " ORDER BY num DESC LIMIT ?4");
        select.BindAll(CaseFold::Fold(text), excludedNum, before, limit + 1);
        std::vector<std::int64_t> nums;
        while (select.Step()) nums.push_back(select.Int64(0));
        std::vector<std::pair<std::int64_t, SocialUser>> rows;
        for (auto found : nums) rows.emplace_back(found, LoadUser(found, false));
        return MakePage(std::move(rows), limit);
    });
}

void SocialStore::RecordReferral(std::int64_t referrerNum, std::int64_t referredNum) {
    if (referrerNum == referredNum) throw ServiceError(400, "A user cannot refer themselves");
    db_.Write([&] {
        db_.Execute(
            "INSERT OR IGNORE INTO social_referrals (referred_num, referrer_num, seq)"
            " VALUES (?1, ?2, (SELECT COALESCE(MAX(seq), 0) + 1 FROM social_referrals))",
            referredNum, referrerNum);
    });
}

Page<SocialUser> SocialStore::Referred(std::int64_t num, int limit, const std::string& cursor) {
    return UsersBySeq(
        "SELECT referred_num, seq FROM social_referrals WHERE referrer_num = ?1 AND seq < ?2"
        " ORDER BY seq DESC LIMIT ?3",
        num, limit, cursor);
}

Page<SocialUser> SocialStore::UsersBySeq(const char* sql, std::int64_t num, int limit, const std::string& cursor) {
    auto before = KeyCursor(cursor);
    return db_.Read([&] {
        auto select = db_.Prepare(sql);
        select.BindAll(num, before, limit + 1);
        std::vector<std::pair<std::int64_t, std::int64_t>> found;
        while (select.Step()) found.emplace_back(select.Int64(1), select.Int64(0));
        std::vector<std::pair<std::int64_t, SocialUser>> rows;
        for (auto [seq, userNum] : found) rows.emplace_back(seq, LoadUser(userNum, false));
        return MakePage(std::move(rows), limit);
    });
}

// --- Notifications.

void SocialStore::Notify(std::int64_t recipientNum, const std::string& sender, const NotificationContent& content) {
    CheckSize(content.text, MaxNotificationTextBytes, "The notification text");
    if (content.action) {
        if (content.action->type.empty()) throw ServiceError(400, "A notification action needs a type");
        CheckSize(content.action->type, MaxActionTypeBytes, "The action type");
        if (content.action->data.size() > MaxActionEntries) throw ServiceError(400, "The action holds too many values");
        for (const auto& [key, value] : content.action->data) {
            CheckSize(key, MaxPropertyKeyBytes, "An action key");
            CheckSize(value, MaxActionValueBytes, "An action value");
        }
    }
    db_.Write([&] {
        db_.Execute(
            "INSERT INTO social_notifications (recipient_num, sender, status, text, action_type, created_at)"
            " VALUES (?1, ?2, 'unread', ?3, ?4, ?5)",
            recipientNum, sender, content.text,
            content.action ? std::optional<std::string>(content.action->type) : std::nullopt, NowUnixSeconds());
        if (!content.action) return;
        auto id = db_.LastInsertRowId();
        for (const auto& [key, value] : content.action->data) {
            db_.Execute("INSERT INTO social_notification_data (notification_id, name, value) VALUES (?1, ?2, ?3)", id,
                        key, value);
        }
    });
}

SocialNotification SocialStore::ReadNotification(Statement& row) {
    SocialNotification notification;
    notification.id = std::to_string(row.Int64(0));
    notification.status = row.Text(1);
    notification.createdAt = row.Int64(2);
    notification.text = row.Text(3);
    notification.sender = row.Text(4);
    if (!row.IsNull(5)) {
        NotificationAction action{row.Text(5), {}};
        auto data = db_.Prepare("SELECT name, value FROM social_notification_data WHERE notification_id = ?1");
        data.Bind(1, row.Int64(0));
        while (data.Step()) action.data[data.Text(0)] = data.Text(1);
        notification.action = std::move(action);
    }
    return notification;
}

int SocialStore::CountNotifications(std::int64_t num, const std::vector<std::string>& statuses) {
    auto mask = StatusMask(statuses);
    return db_.Read([&] {
        auto select = db_.Prepare(
            std::string("SELECT COUNT(*) FROM social_notifications WHERE recipient_num = ?1 AND ") + StatusFilter);
        select.BindAll(num, mask);
        select.Step();
        return select.Int(0);
    });
}

void SocialStore::SetStatus(std::int64_t num, const std::string& status,
                            const std::vector<std::string>& notificationIds) {
    StatusMask({status});
    CheckIdList(notificationIds);
    db_.Write([&] {
        for (const auto& text : notificationIds) {
            auto id = ParseNumber(text);
            auto select = db_.Prepare("SELECT recipient_num FROM social_notifications WHERE id = ?1");
            select.Bind(1, id.value_or(-1));
            if (!id || !select.Step()) throw ServiceError(404, "Notification not found: " + text.substr(0, 64));
            if (select.Int64(0) != num) {
                throw ServiceError(403, "Only the recipient can change a notification's status");
            }
            db_.Execute("UPDATE social_notifications SET status = ?2 WHERE id = ?1", *id, status);
        }
    });
}

Page<SocialNotification> SocialStore::Notifications(std::int64_t num, const std::vector<std::string>& statuses,
                                                    int limit, const std::string& cursor) {
    auto mask = StatusMask(statuses);
    auto before = KeyCursor(cursor);
    return db_.Read([&] {
        auto select = db_.Prepare(std::string("SELECT id, status, created_at, text, sender, action_type"
                                              " FROM social_notifications WHERE recipient_num = ?1 AND id < ?3 AND ") +
                                  StatusFilter + " ORDER BY id DESC LIMIT ?4");
        select.BindAll(num, mask, before, limit + 1);
        std::vector<std::pair<std::int64_t, SocialNotification>> rows;
        while (select.Step()) rows.emplace_back(select.Int64(0), ReadNotification(select));
        return MakePage(std::move(rows), limit);
    });
}

std::vector<SocialNotification> SocialStore::NotificationsAfter(std::int64_t num, std::int64_t afterId) {
    return db_.Read([&] {
        auto select = db_.Prepare(
            "SELECT id, status, created_at, text, sender, action_type"
            " FROM social_notifications WHERE recipient_num = ?1 AND id > ?2 ORDER BY id");
        select.BindAll(num, afterId);
        std::vector<SocialNotification> found;
        while (select.Step()) found.push_back(ReadNotification(select));
        return found;
    });
}

std::int64_t SocialStore::LastNotificationId() {
    return db_.Read([&] {
        auto select = db_.Prepare("SELECT COALESCE(MAX(id), 0) FROM social_notifications");
        select.Step();
        return select.Int64(0);
    });
}

bool SocialStore::PushEnabled(std::int64_t num) {
    return db_.Read([&] {
        auto select = db_.Prepare("SELECT push_enabled FROM social_users WHERE num = ?1");
        select.Bind(1, num);
        return select.Step() && select.Int64(0) != 0;
    });
}

void SocialStore::SetPushEnabled(std::int64_t num, bool enabled) {
    db_.Write([&] { db_.Execute("UPDATE social_users SET push_enabled = ?2 WHERE num = ?1", num, enabled); });
}

// --- Topics.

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
            if (following || everyId) answer[topic] = following;
        }
        return answer;
    });
}

Page<Topic> SocialStore::Topics(int limit, const std::string& cursor) {
    auto offset = OffsetCursor(cursor);
    return db_.Read([&] {
        auto select = db_.Prepare("SELECT id FROM social_topics ORDER BY id LIMIT ?2 OFFSET ?1");
        select.BindAll(offset, limit + 1);
        std::vector<Topic> topics;
        while (select.Step()) topics.push_back({select.Text(0)});
        return MakeOffsetPage(std::move(topics), limit, offset);
    });
}

}  // namespace platform
