/*
 * Passes hand-built activities to FeedPostReader and texts with mention offsets to PostCaption,
 * then compares the row or the markup that comes back; no scene or service runs. Post builds the
 * record, Activity wraps its JSON with an author and a date, and Row reads the result for a given
 * player. The tests change one part of that chain at a time, so a wrong field points at the input
 * that caused it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/socialservice/SocialTypes.h"
#include "posting/records/UserPost.h"
#include "social/feed/FeedPostReader.h"
#include "social/feed/PostCaption.h"

namespace vellora {
namespace {

// Each icon is named after its index, so an expected avatar can be checked by eye: property "5"
// gives "i5".
const std::vector<std::string> Icons{"i0", "i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8", "i9"};

UserPost Post(int fakeLikes, int comments, const std::string& caption = "Sunny day") {
    UserPost post;
    post.type = UserPostType::food;
    post.fakeLikes = fakeLikes;
    post.postData = "{}";
    post.description = caption;
    post.comments.resize(static_cast<std::size_t>(comments));
    return post;
}

// The author's id "42" differs from Row's default player "7", so a row belongs to the current user
// only when a test passes "42" as the player.
platform::Activity Activity(const UserPost& post, platform::SocialProperties properties = {},
                            const std::string& name = "Bea") {
    platform::Activity activity;
    activity.id = "a1";
    activity.text = post.ToJsonText();
    activity.author.id = "42";
    activity.author.displayName = name;
    activity.author.publicProperties = std::move(properties);
    activity.createdAt = 1'700'000'000;
    return activity;
}

FeedPostStruct Row(const platform::Activity& activity, int reactions = 0, const std::string& player = "7") {
    auto read = FeedPostReader::Read(activity, reactions, player, Icons);
    // EXPECT is used because ASSERT needs a function that returns void. The empty row returned
    // after a failed read lets the caller's checks go on without touching a missing value.
    EXPECT_TRUE(read) << read.Error();
    return read ? read->row : FeedPostStruct{};
}

TEST(FeedPostReaderTest, CountsLikesAndCommentsFromTheServiceAndThePost) {
    platform::Activity activity = Activity(Post(120, 4));
    activity.commentsCount = 2;
    activity.myReactions = {"like"};
    FeedPostStruct row = Row(activity, 7);
    // 120 fake likes plus 7 reactions make 127, and the post's 4 comments plus the 2 counted by
    // the service make 6.
    EXPECT_EQ(row.LikesCount, 127);
    EXPECT_EQ(row.CommentsCount, 6);
    EXPECT_TRUE(row.IsLiked);
    EXPECT_FALSE(row.IsCurrentUser);
    EXPECT_EQ(row.PostId, "a1");
    EXPECT_EQ(row.AuthorId, "42");
    EXPECT_EQ(row.PostDate, 1'700'000'000);
    EXPECT_EQ(row.PostCaption, "Sunny day");
    EXPECT_TRUE(Row(activity, 0, "42").IsCurrentUser);
}

// The badge needs exactly "true", and a space follows the name either way. An avatar that is
// missing, empty or not a number gives icon 1, while a number outside the list, such as 999 or -3,
// gives icon 0.
TEST(FeedPostReaderTest, TheAuthorsProfileShowsCheckedAndEscaped) {
    struct Case {
        platform::SocialProperties properties;
        std::string name;
        std::string shownName;
        std::string followers;
        std::string avatar;
    } cases[] = {
        {{}, "Bea", "Bea ", "0 Followers", "i1"},
        {{{"verified", "true"}, {"vellora_followers", "1500"}, {"avatar", "5"}}, "Bea", "Bea <sprite=0>", "1.5K Followers", "i5"},
        {{{"verified", "True"}, {"avatar", "abc"}}, "Bea", "Bea ", "0 Followers", "i1"},
        {{{"verified", ""}, {"avatar", "999"}}, "Bea", "Bea ", "0 Followers", "i0"},
        {{{"avatar", "-3"}}, "Bea", "Bea ", "0 Followers", "i0"},
        {{{"avatar", ""}}, "<b>Bea</b>", "<noparse><</noparse>b>Bea<noparse><</noparse>/b> ", "0 Followers", "i1"},
    };
    for (const Case& c : cases) {
        FeedPostStruct row = Row(Activity(Post(0, 4), c.properties, c.name));
        EXPECT_EQ(row.AuthorName, c.shownName) << c.name;
        EXPECT_EQ(row.AuthorFollowers, c.followers);
        EXPECT_EQ(row.AuthorAvatar, c.avatar);
    }
}

TEST(FeedPostReaderTest, WhatIsNoPostIsLeftOutWithTheReason) {
    platform::Activity noRecord = Activity(Post(0, 4));
    noRecord.text = "just words";
    platform::Activity hostile = Activity(Post(0, 4));
    // Nesting this deep has to come back as an ordinary read error instead of using up the stack.
    hostile.text = std::string(100000, '[');
    platform::Activity noAuthor = Activity(Post(0, 4));
    noAuthor.author = {};
    platform::Activity badFollowers = Activity(Post(0, 4), {{"vellora_followers", "many"}});
    for (const platform::Activity& activity : {noRecord, hostile, noAuthor, badFollowers}) {
        auto read = FeedPostReader::Read(activity, 0, "7", Icons);
        EXPECT_FALSE(read);
        EXPECT_FALSE(read.Error().empty());
    }
}

// "Hi @Al" with the mention's offsets as the service reports them, in UTF-8 bytes.
TEST(PostCaptionTest, MentionsBecomeLinksOnlyWhereTheirOffsetsHold) {
    const std::string text = "Look at this \xC3\xA9 @123 and @456";  // "é" is two bytes
    // Offsets count bytes and the end is exclusive. "Look at this " takes bytes 0 to 12 and the
    // accented letter 13 and 14, so "@123" runs from 16 to 20.
    const int at123 = static_cast<int>(text.find("@123"));
    const int at456 = static_cast<int>(text.find("@456"));
    const std::string link123 = " <link=\"123\"><color=#0362fc>@123 </color></link>";
    const std::string link456 = " <link=\"456\"><color=#0362fc>@456 </color></link>";
    // The accented letter is missing here on purpose: the plain words come from the second
    // argument, cut before its "@", and the first argument supplies just the characters inside the
    // mentions.
    const std::string before = "Look at this ";
    struct Case {
        std::vector<platform::Mention> mentions;
        std::string caption;
    } cases[] = {
        {{}, "Look at this @123"},
        {{{"123", at123, at123 + 4}}, before + link123},
        {{{"123", at123, at123 + 4}, {"456", at456, at456 + 4}}, before + link123 + link456},
        {{{"123", at123, 999}}, "Look at this @123"},                      // past the end
        {{{"123", at123 + 4, at123}}, "Look at this @123"},                // reversed
        {{{"123", -1, 3}}, "Look at this @123"},                           // before the start
        {{{"123", 14, 17}}, "Look at this @123"},                          // inside "é"
        {{{"1\"><b", at123, at123 + 4}}, "Look at this @123"},             // no user id
        {{{"999", at123, at123 + 4}, {"456", at456, 999}}, before + " <link=\"999\"><color=#0362fc>@123 </color></link>"},
    };
    // A bad mention is dropped by itself: in the last case the first one still becomes a link. The
    // id is not compared with the text, so "999" may link the characters "@123".
    for (const Case& c : cases) {
        EXPECT_EQ(PostCaption::PrepareDescription(text, "Look at this @123", c.mentions), c.caption);
    }
}

TEST(PostCaptionTest, EveryPieceFromThePostIsEscaped) {
    const std::string text = "<b>hi</b> @12";
    // "@12" starts at byte 10 and ends before 13. Two spaces stand before the link, one left over
    // from the caption and one that the link brings.
    const std::string caption = PostCaption::PrepareDescription(text, "<b>hi</b> @12", {{"12", 10, 13}});
    EXPECT_EQ(caption,
              "<noparse><</noparse>b>hi<noparse><</noparse>/b>  <link=\"12\"><color=#0362fc>@12 </color></link>");
    // The caption is escaped even when there are no mentions; wrapping the "<" is enough to stop
    // the tag, so ">" stays as it is.
    EXPECT_EQ(PostCaption::PrepareDescription("<i>", "<i>", {}), "<noparse><</noparse>i>");
    // A mention whose characters hold a tag shows them literally.
    EXPECT_EQ(PostCaption::PrepareDescription("a <u>", "a", {{"5", 2, 5}}),
              "a <link=\"5\"><color=#0362fc><noparse><</noparse>u> </color></link>");
}

}  // namespace
}  // namespace vellora
