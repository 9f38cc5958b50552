/*
 * Feeds damaged JSON to the post records and checks that each reader answers with an error text
 * instead of throwing or crashing. Single wrong fields are made by changing one place in a valid
 * post, while broken, oversized or too deeply nested texts are passed in whole. The errors name
 * the path from the record type down to the field and list index. One test guards the opposite
 * case: brackets inside a string must not be mistaken for nesting.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "posting/records/DressupPostData.h"
#include "posting/records/FoodPostData.h"
#include "posting/records/UserPost.h"

namespace vellora {
namespace {

using Json = RecordJson::Json;

// The post holds one comment, one tagged person and one tagged user so that the pointers used
// below lead to existing elements. A missing element would be created on assignment with just the
// one field, and the read could then fail for another reason.
Json ValidPost() {
    UserPost post;
    post.type = UserPostType::dressup;
    UserComment comment;
    comment.by = "ann";
    comment.tagged_people = {{"Bo", "u-bo"}};
    post.comments = {comment};
    post.taggedUsers = {{"Cy", "u-cy"}};
    return post.ToJson();
}

// One field of an otherwise valid post replaced (or removed, without a value).
struct FieldCase {
    const char* pointer;
    // No value removes the field. A JSON null is a value like the others and replaces it, as in
    // the description case.
    std::optional<Json> value;
    const char* error;
};

TEST(HostilePostRecords, WrongFieldsAreReportedWithTheirPath) {
    // The fakeLikes limits are tried one step outside the signed 32-bit range on both sides. The
    // largest unsigned 64-bit number is there because it turns into -1 when read as signed, which
    // would then pass the range check.
    const FieldCase cases[] = {
        {"/type", 4, "UserPost.type: 4 is outside 0 to 3"},
        {"/type", -1, "UserPost.type: -1 is outside 0 to 3"},
        {"/type", "1", "UserPost.type: expected an integer"},
        {"/fakeLikes", 1.5, "UserPost.fakeLikes: expected an integer"},
        {"/fakeLikes", 2147483648LL, "UserPost.fakeLikes: 2147483648 is outside"},
        {"/fakeLikes", -2147483649LL, "UserPost.fakeLikes: -2147483649 is outside"},
        {"/fakeLikes", 18446744073709551615ULL, "UserPost.fakeLikes: 18446744073709551615 is outside"},
        {"/postId", std::nullopt, "UserPost.postId: missing"},
        {"/isBoosted", 1, "UserPost.isBoosted: expected true or false"},
        {"/description", nullptr, "UserPost.description: expected a text"},
        {"/postData", Json::object(), "UserPost.postData: expected a text"},
        {"/comments", Json::object(), "UserPost.comments: expected a list"},
        {"/comments/0", 7, "UserPost.comments[0]: expected a JSON object"},
        {"/comments/0/verified", "true", "UserPost.comments[0].verified: expected true or false"},
        {"/comments/0/tagged_people/0/name", 5, "UserPost.comments[0].tagged_people[0].name: expected a text"},
        {"/taggedUsers/0/id", std::nullopt, "UserPost.taggedUsers[0].id: missing"},
        {"/taggedUsers", "[]", "UserPost.taggedUsers: expected a list"},
    };
    for (const auto& c : cases) {
        Json json = ValidPost();
        Json::json_pointer pointer(c.pointer);
        if (c.value) {
            json[pointer] = *c.value;
        } else {
            // A field can only be erased through the object that holds it, hence the step up to
            // the parent.
            json[pointer.parent_pointer()].erase(pointer.back());
        }
        auto read = UserPost::FromJsonText(json.dump());
        ASSERT_FALSE(read) << c.pointer;
        // The expected text may be just a part of the error, since the range messages for
        // fakeLikes go on after "is outside".
        EXPECT_NE(read.Error().find(c.error), std::string::npos) << c.pointer << ": " << read.Error();
    }
}

TEST(HostilePostRecords, BadTextIsAnErrorNeverACrash) {
    const std::string valid = ValidPost().dump();
    // Some of these texts are close to valid. 1e400 is too large for a double and fails while
    // parsing, whereas 1e2 parses but as a fraction type, so it is no integer even though it
    // equals 100. The 60,000 open brackets are never closed, yet must give the depth error, so the
    // limit has to act before the end of the text is reached. Trailing spaces are legal JSON,
    // which leaves size as the only fault in the last case.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "UserPost: malformed JSON"},
        {"{", "UserPost: malformed JSON"},
        {valid + " x", "UserPost: malformed JSON"},
        {valid.substr(0, valid.size() / 2), "UserPost: malformed JSON"},
        {std::string("{\"a\":\"\xff\xfe\"}"), "UserPost: malformed JSON"},
        {std::string("{\"type\":0\0}", 11), "UserPost: malformed JSON"},
        {"{'type':0}", "UserPost: malformed JSON"},
        {"null", "UserPost: expected a JSON object"},
        {"[]", "UserPost: expected a JSON object"},
        {"\"post\"", "UserPost: expected a JSON object"},
        {"{\"type\":1e400}", "UserPost: malformed JSON"},
        {"{\"type\":1e2}", "UserPost.type: expected an integer"},
        {"{\"type\":123456789012345678901234567890}", "UserPost.type: expected an integer"},
        {std::string(60000, '['), "UserPost: JSON nested deeper than 16 levels"},
        {"{\"description\":" + std::string(17, '[') + std::string(17, ']') + "}",
         "UserPost: JSON nested deeper than 16 levels"},
        {valid + std::string(RecordJson::MaxTextBytes, ' '), "UserPost: text of"},
    };
    for (const auto& c : cases) {
        auto read = UserPost::FromJsonText(c.text);
        ASSERT_FALSE(read) << c.text.substr(0, 60);
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the error begins with the expected text.
        EXPECT_EQ(read.Error().rfind(c.error, 0), 0u) << c.text.substr(0, 60) << ": " << read.Error();
    }
}

TEST(HostilePostRecords, BracketsInsideTextsDoNotCountAsNesting) {
    Json json = ValidPost();
    // The backslash and quote are escaped when dumped. A depth count that took the escaped quote
    // for the end of the string would start counting the brace after it.
    json["description"] = std::string(200, '[') + "\\\"{";
    json["taggedUsers"][0]["name"] = std::string(200, '{');
    auto read = UserPost::FromJsonText(json.dump());
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read->taggedUsers[0].name, std::string(200, '{'));
}

TEST(HostilePostRecords, KindDataOutsideItsEnumerationsOrShapeIsRefused) {
    // Each text has one fault. The child id 4294967296 is 2 to the power 32, which would become a
    // harmless-looking 0 if it were cut to 32 bits instead of refused.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {R"({"gender":2,"ImageId":0,"Situation":0,"DressDetails":[],"AvatarBackgroundID":0,"AvatarSkinTone":0,"DressQuality":0})",
         "DressupPostData.gender: 2 is outside 0 to 1"},
        {R"({"gender":0,"ImageId":0,"Situation":0,"DressDetails":[1,"2"],"AvatarBackgroundID":0,"AvatarSkinTone":0,"DressQuality":0})",
         "DressupPostData.DressDetails[1]: expected a 32-bit integer"},
        {R"({"gender":0,"ImageId":0,"Situation":0,"DressDetails":[],"AvatarBackgroundID":0,"AvatarSkinTone":0,"DressQuality":5})",
         "DressupPostData.DressQuality: 5 is outside 0 to 4"},
        {R"({"selectedFoods":[{"id":1,"toppings":[]},{"id":2,"toppings":[]}],"foodTime":0})",
         "FoodPostData.selectedFoods: expected exactly 3 entries, found 2"},
        {R"({"selectedFoods":[{"id":1,"toppings":[]},{"id":2,"toppings":[]},{"id":3,"toppings":[{"toppingId":1,"childIds":[4294967296]}]}],"foodTime":0})",
         "FoodPostData.selectedFoods[2].toppings[0].childIds[0]: expected a 32-bit integer"},
        {R"({"selectedFoods":[{"id":1,"toppings":[]},{"id":2,"toppings":[]},{"id":3,"toppings":[]}],"foodTime":6})",
         "FoodPostData.foodTime: 6 is outside 0 to 5"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The selectedFoods member appears only in the food cases and so decides which reader is
        // used.
        if (c.text.find("selectedFoods") != std::string::npos) {
            auto read = FoodPostData::FromJsonText(c.text);
            ASSERT_FALSE(read) << c.text;
            error = read.Error();
        } else {
            auto read = DressupPostData::FromJsonText(c.text);
            ASSERT_FALSE(read) << c.text;
            error = read.Error();
        }
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace vellora
