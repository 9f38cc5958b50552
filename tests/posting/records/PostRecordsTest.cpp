/*
 * Pins the exact JSON text that the post records write and checks that reading it back gives equal
 * records. Field order, spacing and escaping are compared character by character, so a change to
 * any of them fails here. A post carries the data of its kind as text: the kind's record is
 * written first, stored in postData and escaped again when the post is written. Reading takes the
 * same two steps in reverse, the post first and then the kind's own FromJsonText on postData.
 */
#include <gtest/gtest.h>

#include "posting/records/DressupPostData.h"
#include "posting/records/FoodPostData.h"
#include "posting/records/MemePostData.h"
#include "posting/records/TravelPostData.h"
#include "posting/records/UserPost.h"

namespace vellora {
namespace {

// Leaves commenterId, tagged_people and commentTime at their defaults, which the expected text
// then shows as empty values.
UserComment FanComment(std::string by, std::int32_t id, bool verified, std::string text) {
    UserComment comment;
    comment.by = std::move(by);
    comment.commentId = id;
    comment.verified = verified;
    comment.commentText = std::move(text);
    return comment;
}

UserPost MemePost() {
    MemePostData meme;
    meme.ImageId = 3;
    meme.MemeGenreId = 1;
    meme.MemeTemplateId = 2;

    UserPost post;
    post.type = UserPostType::meme;
    post.fakeLikes = 120;
    post.comments = {FanComment("ann", 0, false, " nice look "),
                     FanComment("bo", 1, true, " so <color=#3A7BFF>#fresh</color> ")};
    post.taggedUsers = {{"Cy", "u-cy"}, {"Di", "u-di"}};
    post.userId = "u-me";
    // This takes a copy of the meme as text, so the meme's fields must be filled in before this
    // line.
    post.postData = meme.ToJsonText();
    post.followersFromPost = 40;
    post.description = "Monday \"mood\"";
    return post;
}

TEST(PostRecords, PostWritesEveryFieldInOrderWithPostDataAsEscapedText) {
    // The quotes inside postData are escaped because it is a string within the post, not a nested
    // object. The quotes in the description show the same rule for text a player enters.
    EXPECT_EQ(MemePost().ToJsonText(),
              R"({"type":1,"fakeLikes":120,"comments":[)"
              R"({"by":"ann","commentId":0,"commenterId":"","verified":false,"tagged_people":[],)"
              R"("commentText":" nice look ","commentTime":""},)"
              R"({"by":"bo","commentId":1,"commenterId":"","verified":true,"tagged_people":[],)"
              R"("commentText":" so <color=#3A7BFF>#fresh</color> ","commentTime":""}],)"
              R"("taggedUsers":[{"name":"Cy","id":"u-cy"},{"name":"Di","id":"u-di"}],"userId":"u-me",)"
              R"("postData":"{\"ImageId\":3,\"MemeGenreId\":1,\"MemeTemplateId\":2}",)"
              R"("isBoosted":false,"postId":0,"followersFromPost":40,"description":"Monday \"mood\""})");
}

TEST(PostRecords, PostReadsBackFieldForField) {
    // Gives the fields that MemePost leaves at their defaults a value of their own, since a field
    // lost in reading would otherwise still compare equal. The description mixes line breaks,
    // tabs, backslashes and an emoji to cover escaping and UTF-8.
    UserPost post = MemePost();
    post.isBoosted = true;
    post.postId = -7;
    post.comments[1].commenterId = "u-bo";
    post.comments[1].commentTime = "12:00";
    post.comments[1].tagged_people = {{"Ève ✨", "u-eve"}};
    post.description = "line\nbreak \\ back\tslash 🙂";

    auto read = UserPost::FromJsonText(post.ToJsonText());
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(*read, post);
    // Comparing the texts as well would show a difference in a written field that record equality
    // did not cover.
    EXPECT_EQ(read->ToJsonText(), post.ToJsonText());

    auto meme = MemePostData::FromJsonText(read->postData);
    ASSERT_TRUE(meme) << meme.Error();
    EXPECT_EQ(meme->MemeTemplateId, 2);
}

TEST(PostRecords, PostWithoutTagsOrCommentsWritesEmptyLists) {
    // Only the type is set. Empty lists and empty texts are still written, so the set of fields
    // does not depend on the content.
    UserPost post;
    post.type = UserPostType::travel;
    EXPECT_EQ(post.ToJsonText(),
              R"({"type":2,"fakeLikes":0,"comments":[],"taggedUsers":[],"userId":"","postData":"",)"
              R"("isBoosted":false,"postId":0,"followersFromPost":0,"description":""})");
}

TEST(PostRecords, KindDataTextsAndRoundTrips) {
    DressupPostData dress;
    dress.gender = 1;
    dress.Situation = 1;
    dress.DressDetails = {4, 17, 230};
    dress.AvatarBackgroundID = 2;
    dress.AvatarSkinTone = 3;
    dress.DressQuality = 4;
    // ImageId was never set and is still written, as 0.
    EXPECT_EQ(dress.ToJsonText(), R"({"gender":1,"ImageId":0,"Situation":1,"DressDetails":[4,17,230],)"
                                  R"("AvatarBackgroundID":2,"AvatarSkinTone":3,"DressQuality":4})");
    auto dressRead = DressupPostData::FromJsonText(dress.ToJsonText());
    ASSERT_TRUE(dressRead) << dressRead.Error();
    EXPECT_EQ(*dressRead, dress);

    TravelPostData travel{5, 9};
    EXPECT_EQ(travel.ToJsonText(), R"({"ImageId":5,"countryId":9})");
    auto travelRead = TravelPostData::FromJsonText(travel.ToJsonText());
    ASSERT_TRUE(travelRead) << travelRead.Error();
    EXPECT_EQ(*travelRead, travel);

    // The -1 has to survive the round trip, so reading must not limit ImageId to 0 and above.
    MemePostData noMeme{-1, 0, 0};  // no meme chosen yet
    auto memeRead = MemePostData::FromJsonText(noMeme.ToJsonText());
    ASSERT_TRUE(memeRead) << memeRead.Error();
    EXPECT_EQ(*memeRead, noMeme);
}

TEST(PostRecords, FoodGameTextSurvivesByteForByte) {
    // A breakfast of a two-topic appetizer, a fruit and a one-topic drink, as the food game stores it.
    const std::string stored =
        R"({"selectedFoods":[{"id":8,"toppings":[{"toppingId":1,"childIds":[2,0,1]},{"toppingId":3,"childIds":[1]}]},)"
        R"({"id":14,"toppings":[]},{"id":26,"toppings":[{"toppingId":1,"childIds":[1]}]}],"foodTime":0})";
    auto meal = FoodPostData::FromJsonText(stored);
    ASSERT_TRUE(meal) << meal.Error();
    // The child ids are deliberately out of order: sorting them on reading would change both this
    // list and the text written below.
    EXPECT_EQ(meal->selectedFoods[0].toppings[0].childIds, (std::vector<std::int32_t>{2, 0, 1}));
    EXPECT_TRUE(meal->selectedFoods[1].toppings.empty());
    EXPECT_EQ(meal->ToJsonText(), stored);

    UserPost post;
    post.type = UserPostType::food;
    post.postData = stored;
    auto read = UserPost::FromJsonText(post.ToJsonText());
    ASSERT_TRUE(read) << read.Error();
    // The meal text is escaped on writing and unescaped on reading, and has to come out unchanged.
    EXPECT_EQ(read->postData, stored);
}

TEST(PostRecords, ReadingIgnoresMembersItDoesNotKnow) {
    // The unknown member sits between the two known ones and holds an object with a list, so it
    // must be skipped as a whole for countryId still to be found.
    auto read = TravelPostData::FromJsonText(R"({"ImageId":1,"note":{"x":[1]},"countryId":2})");
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(*read, (TravelPostData{1, 2}));
}

}  // namespace
}  // namespace vellora
