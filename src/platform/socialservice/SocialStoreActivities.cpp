/*
 * Writes, changes and reads activities, with their mentions and reactions, and raises the
 * notifications these cause. Posting, editing and reacting each do their work inside one database
 * write; loading and paging run inside a read. Outside ids first pass through a lookup that turns
 * them into an existing row number, and the later queries rely on that check. Pages collect ids
 * from newest to oldest and then load each activity in full for the viewer.
 */
#include "platform/socialservice/SocialStore.h"

#include <algorithm>
#include <functional>

#include "platform/socialservice/SocialStoreCommon.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform {

using namespace socialstore;

// Text that is no number and a number without a row end in the same 404. Callers that store or
// compare an activity id as text rebuild it from the returned number, so each activity has a
// single spelling in target_id.
std::int64_t SocialStore::ActivityRow(const std::string& activityId) {
    auto id = ParseNumber(activityId);
    if (id) {
        auto select = db_.Prepare("SELECT 1 FROM social_activities WHERE id = ?1");
        select.Bind(1, *id);
        if (select.Step()) return *id;
    }
    // Only the first 64 bytes are echoed, which keeps a huge id out of the message.
    throw ServiceError(404, "Activity not found: " + activityId.substr(0, 64));
}

// A mention is a space, an @ and the digits of an existing user's id. Offsets count bytes, with
// the start on the @ and the end just past the last digit. In "hi @12, ok" the space is at 2, so
// start is 3, end is 6 and the id is "12".
void SocialStore::StoreMentions(std::int64_t activityId, const std::string& text,
                                std::vector<std::int64_t>* mentioned) {
    // Old rows go first because positions restart at 0 and would otherwise collide with the
    // primary key when an edited text is stored again.
    db_.Execute("DELETE FROM social_mentions WHERE activity_id = ?1", activityId);
    int position = 0;
    for (auto at = text.find(" @"); at != std::string::npos; at = text.find(" @", at + 1)) {
        auto start = at + 1;
        auto end = start + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        auto userId = text.substr(start + 1, end - start - 1);
        // No digit follows the @, as in " @bob".
        if (userId.empty()) continue;
        auto select = db_.Prepare("SELECT num FROM social_users WHERE id = ?1");
        select.Bind(1, userId);
        // An unknown id leaves no row and uses up no position, so stored positions stay
        // consecutive.
        if (!select.Step()) continue;
        db_.Execute(
            "INSERT INTO social_mentions (activity_id, position, user_id, start_offset, end_offset)"
            " VALUES (?1, ?2, ?3, ?4, ?5)",
            activityId, position++, userId, static_cast<std::int64_t>(start), static_cast<std::int64_t>(end));
        // A user named twice is added twice here; the caller removes the repeats.
        if (mentioned) mentioned->push_back(select.Int64(0));
    }
}

// Returns 0 when the row is missing. User numbers start at 1, so 0 cannot be mistaken for an
// author.
std::int64_t SocialStore::AuthorOf(std::int64_t activityRow) {
    auto select = db_.Prepare("SELECT author_num FROM social_activities WHERE id = ?1");
    select.Bind(1, activityRow);
    return select.Step() ? select.Int64(0) : 0;
}

Activity SocialStore::Post(std::int64_t authorNum, const ActivityContent& content, const PostTarget& target) {
    if (content.text.empty()) throw ServiceError(400, "An activity needs a text");
    CheckSize(content.text, MaxActivityTextBytes, "The activity text");
    // The activity, its mentions and its notifications are written together, so an error in any
    // step leaves none of them behind.
    auto id = db_.Write([&] {
        std::int64_t parentAuthor = 0;
        std::string parentId;
        if (target.kind == PostTarget::Kind::Topic) RequireTopic(target.id);
        if (target.kind == PostTarget::Kind::Comment) {
            // Comments are later found by comparing target_id as text, so the parent's rebuilt id
            // is stored instead of the caller's spelling.
            auto parent = ActivityRow(target.id);
            parentId = std::to_string(parent);
            parentAuthor = AuthorOf(parent);
        }
        db_.Execute(
            "INSERT INTO social_activities (author_num, target_kind, target_id, text, created_at)"
            " VALUES (?1, ?2, ?3, ?4, ?5)",
            authorNum, static_cast<int>(target.kind), target.kind == PostTarget::Kind::Comment ? parentId : target.id,
            content.text, NowUnixSeconds());
        // Must be read before the mentions are stored, since their inserts change the last row id.
        auto activityId = db_.LastInsertRowId();
        // Notices about a comment open the post it belongs to: comment 9 on activity 4 opens 4.
        auto opened = target.kind == PostTarget::Kind::Comment ? parentId : std::to_string(activityId);
        auto author = NameForNotice(authorNum);
        auto sender = UserIdOf(authorNum);
        auto openActivity = NotificationAction{"open_activity", {{"$activity_id", opened}}};
        // A published post is two activities (topic feed and timeline) with one text: only the timeline copy
        // and comments tell the mentioned users.
        std::vector<std::int64_t> mentioned;
        StoreMentions(activityId, content.text, target.kind == PostTarget::Kind::Topic ? nullptr : &mentioned);
        // unique drops only neighbouring repeats, hence the sort: 7, 3, 7 becomes 3, 7, 7 and then
        // 3, 7.
        std::sort(mentioned.begin(), mentioned.end());
        mentioned.erase(std::unique(mentioned.begin(), mentioned.end()), mentioned.end());
        for (auto user : mentioned) {
            if (user == authorNum) continue;
            auto where =
                target.kind == PostTarget::Kind::Comment ? " tagged you in a comment" : " tagged you in a post";
            Notify(user, sender, {author + where, openActivity});
        }
        // parentAuthor stays 0 unless this is a comment. An author who is also mentioned in the
        // comment gets both notices.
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
        // The result needs no check because ActivityRow has just found this row.
        select.Step();
        // The author is loaded without private properties, as the viewer may be someone else.
        activity.author = LoadUser(select.Int64(0), false);
        activity.text = select.Text(1);
        activity.createdAt = select.Int64(2);
        // Counts direct comments only, not replies to them. The target_kind test keeps out a topic
        // whose id happens to be the same text.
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
        // The check runs in the same write as the change, and throwing here leaves text and
        // mentions untouched.
        if (AuthorOf(id) != editorNum) throw ServiceError(403, "Only the author can update an activity");
        db_.Execute("UPDATE social_activities SET text = ?2 WHERE id = ?1", id, content.text);
        // The null list means an edit refreshes the mentions but notifies nobody.
        StoreMentions(id, content.text, nullptr);
    });
    return LoadActivity(activityId, editorNum);
}

void SocialStore::React(std::int64_t num, const std::string& activityId, const std::string& reaction, bool add) {
    if (reaction.empty()) throw ServiceError(400, "A reaction needs a name");
    CheckSize(reaction, MaxReactionBytes, "The reaction");
    db_.Write([&] {
        auto id = ActivityRow(activityId);
        // Removing a reaction that is not there succeeds without effect.
        if (!add) {
            db_.Execute("DELETE FROM social_reactions WHERE activity_id = ?1 AND user_num = ?2 AND reaction = ?3", id,
                        num, reaction);
            return;
        }
        // `added` is 0 when the user already had this reaction, so repeating a like sends no
        // second notice. Removing it and liking again does.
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
        // An unknown activity raises the 404 instead of counting as 0.
        select.Bind(1, ActivityRow(activityId));
        select.Step();
        return select.Int(0);
    });
}

std::vector<std::int64_t> SocialStore::TimelineIds(std::int64_t viewerNum, std::int64_t before, int count) {
    // The newest `count` timeline posts below `before` of each author, through the author index, merged: a page
    // costs a page per author, however many activities others wrote.
    std::vector<std::int64_t> authors{viewerNum};
    auto friends = db_.Prepare("SELECT friend_num FROM social_friends WHERE user_num = ?1");
    friends.Bind(1, viewerNum);
    while (friends.Step()) authors.push_back(friends.Int64(0));
    std::vector<std::int64_t> ids;
    // Taking `count` posts per author is enough, since a post among the newest overall is also
    // among the newest of its author. With count 3, ids 9, 7, 2 and 8, 5, 4 merge to 9, 8, 7.
    for (auto author : authors) {
        auto posts = db_.Prepare(
            "SELECT id FROM social_activities WHERE author_num = ?1 AND target_kind = ?2 AND id < ?3"
            " ORDER BY id DESC LIMIT ?4");
        posts.BindAll(author, static_cast<int>(PostTarget::Kind::Timeline), before, count);
        while (posts.Step()) ids.push_back(posts.Int64(0));
    }
    std::sort(ids.begin(), ids.end(), std::greater<>());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (ids.size() > static_cast<std::size_t>(count)) ids.resize(static_cast<std::size_t>(count));
    return ids;
}

Page<Activity> SocialStore::Activities(const ActivitiesQuery& query, std::int64_t viewerNum, int limit,
                                       const std::string& cursor) {
    // The cursor is an exclusive upper bound on ids, so posts added between two requests neither
    // shift nor repeat rows.
    auto before = KeyCursor(cursor);
    return db_.Read([&] {
        constexpr int timeline = static_cast<int>(PostTarget::Kind::Timeline);
        // Stays empty for the timeline, whose ids come ready-made; the shared reading loop below
        // then does nothing.
        std::optional<Statement> select;
        std::vector<std::int64_t> ids;
        switch (query.kind) {
            case ActivitiesQuery::Kind::Timeline:
                // One row beyond the limit is fetched in each case, so MakePage can tell whether
                // more follow: a limit of 20 reads up to 21.
                ids = TimelineIds(viewerNum, before, limit + 1);
                break;
            case ActivitiesQuery::Kind::UserFeed:
                select.emplace(db_.Prepare(
                    "SELECT id FROM social_activities WHERE target_kind = ?1 AND author_num = ?2 AND id < ?3"
                    " ORDER BY id DESC LIMIT ?4"));
                select->BindAll(timeline, NumOf(query.id), before, limit + 1);
                break;
            case ActivitiesQuery::Kind::Topic:
            // Both kinds select by target and differ only in how the target is checked: an unknown
            // topic or parent activity is refused, not answered with an empty page.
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
        while (select && select->Step()) ids.push_back(select->Int64(0));
        std::vector<std::pair<std::int64_t, Activity>> rows;
        // Each load runs several queries, so the cost grows with the page limit. The id is kept
        // beside its activity as the row's paging key.
        for (auto id : ids) rows.emplace_back(id, LoadActivity(std::to_string(id), viewerNum));
        return MakePage(std::move(rows), limit);
    });
}

}  // namespace platform
