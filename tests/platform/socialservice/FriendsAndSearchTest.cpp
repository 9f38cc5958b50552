/*
 * Covers the friend graph and the user search built on the same shared users. Devices named after
 * their users add and remove friends, ask for suggestions and search by display name, and the
 * pages that come back are reduced to display names for comparison. The tests rely on the order of
 * results as well as their content, so the order in which users are created and befriended
 * matters.
 */
#include <gtest/gtest.h>

#include "SocialFixture.h"

namespace platform {
namespace {

class FriendsAndSearchTest : public SocialFixture {
protected:
    std::vector<std::string> Names(const Page<SocialUser>& page) {
        std::vector<std::string> names;
        for (const auto& user : page.entries) names.push_back(user.displayName);
        return names;
    }
    // A failed request gives an empty page without reporting it, so an unexpected empty list can
    // also mean an error.
    Page<SocialUser> Friends(const std::string& device) {
        return Await<Page<SocialUser>>([&](auto ok, auto fail) { Ready(device).GetFriends({}, ok, fail); })
            .value.value_or(Page<SocialUser>{});
    }
    // Unlike Friends, this reports a failed request before it falls back to an empty page, so an
    // expected empty result cannot hide an error.
    Page<SocialUser> Search(const std::string& device, const std::string& text, PageRequest page = {}) {
        auto found =
            Await<Page<SocialUser>>([&](auto ok, auto fail) { Ready(device).FindUsers(text, page, ok, fail); });
        EXPECT_TRUE(found.value) << found.error.value_or("no answer");
        return found.value.value_or(Page<SocialUser>{});
    }
};

TEST_F(FriendsAndSearchTest, FriendshipIsMutual) {
    auto added = Await<int>([&](auto ok, auto fail) { Ready("ann").AddFriends({Id("bob"), Id("carl")}, ok, fail); });
    EXPECT_EQ(added.value, 2);
    // The list runs opposite to the order of the ids in the AddFriends call.
    EXPECT_EQ(Names(Friends("ann")), (std::vector<std::string>{"carl", "bob"}));
    EXPECT_EQ(Names(Friends("bob")), std::vector<std::string>{"ann"});
    EXPECT_EQ(Await<bool>([&](auto ok, auto fail) { Ready("bob").IsFriend(Id("ann"), ok, fail); }).value, true);
    EXPECT_EQ(Await<bool>([&](auto ok, auto fail) { Ready("bob").IsFriend(Id("carl"), ok, fail); }).value, false);
    EXPECT_EQ(Await<int>([&](auto ok, auto fail) { Ready("bob").GetFriendsCount(Id("ann"), ok, fail); }).value, 2);

    auto removed = Await<int>([&](auto ok, auto fail) { Ready("bob").RemoveFriends({Id("ann")}, ok, fail); });
    // The value is the number of friends left, not the number removed: Bob had Ann alone.
    EXPECT_EQ(removed.value, 0);
    // Bob did the removing, yet Ann's own list loses him too.
    EXPECT_EQ(Names(Friends("ann")), std::vector<std::string>{"carl"});

    // Adding oneself and adding an unknown id must both fail.
    for (const auto& ids : {std::vector<std::string>{Id("ann")}, std::vector<std::string>{"31337"}}) {
        auto refused = Await<int>([&](auto ok, auto fail) { Ready("ann").AddFriends(ids, ok, fail); });
        EXPECT_TRUE(refused.error);
    }
}

TEST_F(FriendsAndSearchTest, SuggestionsAreFriendsOfFriendsThenNewUsers) {
    for (const char* name : {"ann", "bob", "carl", "dora", "emil"}) Ready(name);
    Befriend("ann", "bob");
    Befriend("bob", "carl");
    Befriend("bob", "dora");
    Befriend("emil", "dora");
    Befriend("emil", "carl");
    Befriend("ann", "emil");
    // ann's friends: bob, emil. Friends of friends: carl (2 shared), dora (2 shared). Then nobody else.
    auto page = Await<Page<SocialUser>>([&](auto ok, auto fail) { Ready("ann").GetSuggestedFriends({}, ok, fail); });
    ASSERT_TRUE(page.value);
    auto names = Names(*page.value);
    ASSERT_EQ(names.size(), 2u);
    // Carl and Dora each share two friends with Ann, so they tie, and the comparison ignores their
    // order.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"carl", "dora"}));
    // Fred has no friends at all. He can appear as a new user only, and must come after the
    // friends of friends.
    Ready("fred");
    page = Await<Page<SocialUser>>([&](auto ok, auto fail) { Ready("ann").GetSuggestedFriends({}, ok, fail); });
    EXPECT_EQ(Names(*page.value).back(), "fred");
}

TEST_F(FriendsAndSearchTest, NameSearchIsALiteralMatchWithoutRegardToCase) {
    for (const char* name : {"Émilie Durand", "ALICE", "alice_b", "100% Real", "Bob", "ДМИТРИЙ"}) Ready(name);
    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    // In an SQL LIKE pattern % and _ are wildcards; here they must match nothing but themselves.
    // The accented and Cyrillic cases need case folding beyond ASCII, and "alice" lists the user
    // created later first.
    for (const auto& c :
         {Case{"émilie", {"Émilie Durand"}}, Case{"ÉMILIE DUR", {"Émilie Durand"}}, Case{"alice", {"alice_b", "ALICE"}},
          Case{"%", {"100% Real"}}, Case{"_", {"alice_b"}}, Case{"дмит", {"ДМИТРИЙ"}}, Case{"nobody", {}}}) {
        EXPECT_EQ(Names(Search("Bob", c.text)), c.names) << c.text;
    }
    EXPECT_TRUE(Search("Bob", "bob").entries.empty());  // never the searching user
    // From here on Bob finds himself, which also brings the count for the empty search below to
    // six.
    Ready("Bob").SetSearchIncludesCurrentUser(true);
    EXPECT_EQ(Names(Search("Bob", "bob")), std::vector<std::string>{"Bob"});

    // An empty text matches everyone, so a first page of two leaves 6 - 2 = 4 for the page after
    // its cursor.
    auto first = Search("Bob", "", {2, ""});
    EXPECT_EQ(first.entries.size(), 2u);
    EXPECT_FALSE(first.lastPage);
    auto rest = Search("Bob", "", {20, first.nextCursor});
    EXPECT_EQ(rest.entries.size(), 4u);
    EXPECT_TRUE(rest.lastPage);
}

}  // namespace
}  // namespace platform
