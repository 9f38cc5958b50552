/*
 * Publishes posts through the social gateway and checks the two copies that leave the manager, one
 * to the topic of the kind and one to the timeline. The calls recorded by the service show target
 * and text, while the gateway's PostCreated and the manager's static event show what was announced
 * afterwards. Requests finish asynchronously, so Settle() has to come between CreatePost() and the
 * checks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/OnlineServicesFixture.h"
#include "engine/Node.h"
#include "posting/publish/PostManager.h"
#include "posting/records/UserPost.h"

namespace vellora {
namespace {

class PostManagerTest : public testsupport::OnlineServicesTest {
protected:
    PostManagerTest() {
        gateway.PostCreated.AddListener([this](const platform::Activity& activity) { created.push_back(activity); });
    }

    // What the service was asked to post: target and text, in call order.
    std::vector<std::pair<std::string, std::string>> Posted() {
        // The first argument of a recorded call is the target and the second the post's JSON text;
        // failed calls are not told apart here.
        std::vector<std::pair<std::string, std::string>> posted;
        for (const auto& call : SocialCalls("PostActivity")) posted.emplace_back(call.arguments[0], call.arguments[1]);
        return posted;
    }

    // Initialised before the manager, so the social service is started by the time a component can
    // post through it.
    GetSocialManager& gateway = StartedSocial();
    PostManager& manager = TestScene().CreateRoot("Services").AddComponent<PostManager>();
    std::vector<std::string> announced;
    engine::Subscription listening =
        PostManager::OnPostUploadedToGetsocial.Subscribe([this](const std::string& id) { announced.push_back(id); });
    std::vector<platform::Activity> created;
};

TEST_F(PostManagerTest, APostGoesToTheFeedOfTheKindAskedForAndToTheTimeline) {
    UserPost post;
    // The type stays dressup while the kind passed to CreatePost() changes, which proves that the
    // feed follows the argument and not the record.
    post.type = UserPostType::dressup;
    post.description = "Look";
    const struct {
        UserPostType kind;
        const char* topic;
    } cases[] = {{UserPostType::dressup, "topic:fashion"},
                 {UserPostType::meme, "topic:memes"},
                 {UserPostType::travel, "topic:travel"},
                 {UserPostType::food, "topic:food"}};
    for (const auto& c : cases) {
        social->Control().ClearCalls();
        manager.CreatePost(c.kind, post);
        Settle();
        const auto posted = Posted();
        ASSERT_EQ(posted.size(), 2u);
        EXPECT_EQ(posted[0].first, c.topic);
        EXPECT_EQ(posted[1].first, "timeline");
        // One record, as it stands (its own type included), in both.
        EXPECT_EQ(posted[0].second, posted[1].second);
        EXPECT_EQ(posted[0].second, post.ToJsonText());
    }
    // Four posts make eight service calls but four announcements, as the timeline copy is the one
    // announced.
    EXPECT_EQ(announced.size(), 4u);
    ASSERT_EQ(created.size(), 4u);
    EXPECT_EQ(announced.back(), created.back().id);
    // A kind without a feed yields an empty topic instead of an exception.
    EXPECT_EQ(PostManager::TopicOf(static_cast<UserPostType>(7)), "");
}

TEST_F(PostManagerTest, TaggedFriendsAreMentionedInTagOrder) {
    const std::string ann = OtherPlayer("ann");
    const std::string bo = OtherPlayer("bo");
    UserPost post;
    post.type = UserPostType::travel;
    post.description = "Sunny day";
    // Bo is tagged before Ann, against the alphabet, so that sorted mentions would fail the checks
    // below.
    post.taggedUsers = {{"bo", bo}, {"ann", ann}};
    manager.CreatePost(UserPostType::travel, post);
    Settle();

    const auto published = UserPost::FromJsonText(Posted()[1].second);
    ASSERT_TRUE(published);
    // The mentions are appended to the caption as player ids, not as display names, and the tag
    // list itself is published unchanged.
    EXPECT_EQ(published->description, "Sunny day @" + bo + " @" + ann);
    EXPECT_EQ(published->taggedUsers, post.taggedUsers);
    ASSERT_EQ(created.size(), 1u);
    ASSERT_EQ(created[0].mentions.size(), 2u);
    EXPECT_EQ(created[0].mentions[0].userId, bo);
    EXPECT_EQ(created[0].mentions[1].userId, ann);
}

TEST_F(PostManagerTest, AFailedTimelinePostAnnouncesNothing) {
    UserPost post;
    post.description = "Quiet";
    // Two failures cover both calls of one CreatePost(). Further down a single failure hits the
    // topic post alone, because that one is sent first.
    social->Control().FailNext("PostActivity", 2, "offline");
    manager.CreatePost(UserPostType::food, post);
    Settle();
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(created.empty());

    // The two posts are independent: the topic post failing alone still publishes to the timeline.
    social->Control().FailNext("PostActivity", 1, "offline");
    manager.CreatePost(UserPostType::food, post);
    Settle();
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(PostManagerTest, ASecondManagerRemovesItself) {
    // The first manager needs a frame to become the instance before the second one appears.
    Frames(1);
    engine::Ref<PostManager> second = &TestScene().CreateRoot("More").AddComponent<PostManager>();
    Frames(1);
    // The Ref turns empty once its component is destroyed, so it can be tested where a plain
    // pointer would dangle.
    EXPECT_FALSE(second);
    EXPECT_EQ(PostManager::Instance(), &manager);
}

}  // namespace
}  // namespace vellora
