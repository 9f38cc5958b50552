/*
 * Keeps friendships, friend suggestions, user search and referrals. A friendship is stored as two
 * rows, one for each direction, so that a lookup only has to filter by user_num. The lists collect
 * row numbers first, then load the users, and ask for one row more than the limit so that the page
 * helpers can tell whether another page follows. Lists ordered by seq or num page by key, while
 * suggestions, whose order is computed, page by offset.
 */
#include "platform/socialservice/SocialStore.h"

#include "platform/socialservice/CaseFold.h"
#include "platform/socialservice/SocialStoreCommon.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform {

using namespace socialstore;

void SocialStore::SetFriends(std::int64_t num, const std::vector<std::string>& userIds, bool add) {
    CheckIdList(userIds);
    db_.Write([&] {
        for (const auto& userId : userIds) {
            // NumOf throws 404 for an unknown id, and comparing row numbers afterwards catches the
            // user's own id.
            auto other = NumOf(userId);
            if (other == num) throw ServiceError(400, "A user cannot be their own friend");
            if (!add) {
                // One statement removes both directions. Where no friendship exists it matches no
                // row, which is not an error.
                db_.Execute(
                    "DELETE FROM social_friends WHERE (user_num = ?1 AND friend_num = ?2)"
                    " OR (user_num = ?2 AND friend_num = ?1)",
                    num, other);
                continue;
            }
            // Counts the rows really inserted: 2 for a new friendship, 0 when both directions were
            // already there. Adding a friend again, or naming an id twice in the list, therefore
            // sends no further notice.
            int added = 0;
            for (auto [from, to] : {std::pair(num, other), std::pair(other, num)}) {
                // The seq is one above the highest in the whole table, so if that is 7 the two
                // directions get 8 and 9. Friends sorts and pages by it.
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
        // Looking at one direction is enough, because SetFriends inserts and deletes both
        // together.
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

// A friend of a friend appears in both halves of the union, and the outer GROUP BY merges the
// rows. With three shared friends the rows are (group 0, weight 3) and (group 1, weight 0); MIN
// and MAX keep 0 and 3, which ranks the user ahead of everyone in group 1. The user asking is also
// a friend of their own friends, hence the explicit exclusion.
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
        // With limit 20 and offset 40, a 21st row makes the next cursor "60".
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
        // name_key holds the folded display name, so the text has to be folded the same way to
        // match regardless of case.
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
        // The seq records the order in which referrals came in, which Referred runs through
        // backwards.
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

// The statement passed in must select the user's number first and seq second, sort by seq
// descending, and take the user as ?1, the exclusive upper bound of seq as ?2 and the row limit as
// ?3.
Page<SocialUser> SocialStore::UsersBySeq(const char* sql, std::int64_t num, int limit, const std::string& cursor) {
    auto before = KeyCursor(cursor);
    return db_.Read([&] {
        auto select = db_.Prepare(sql);
        select.BindAll(num, before, limit + 1);
        std::vector<std::pair<std::int64_t, std::int64_t>> found;
        while (select.Step()) found.emplace_back(select.Int64(1), select.Int64(0));
        std::vector<std::pair<std::int64_t, SocialUser>> rows;
        // The seq leads each pair because MakePage builds the cursor from the last row it keeps.
        // With limit 2 and seqs 9, 7, 4, the page holds 9 and 7, the cursor is "7", and the next
        // page starts at 4.
        for (auto [seq, userNum] : found) rows.emplace_back(seq, LoadUser(userNum, false));
        return MakePage(std::move(rows), limit);
    });
}

}  // namespace platform
