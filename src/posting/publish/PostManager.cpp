/*
 * Serialises a post once and hands the same content to the social gateway twice, for a topic and
 * for the timeline. The first component to awake claims the shared instance.
 */
#include "posting/publish/PostManager.h"

#include <utility>

#include "core/services/GetSocialManager.h"
#include "engine/Engine.h"
#include "platform/socialservice/SocialTypes.h"

namespace vellora {

void PostManager::Awake() {
    if (instance && instance.Get() != this) {
        // The newcomer goes and leaves the shared instance untouched, so whoever uses it is not
        // disturbed.
        engine::Engine::Current().Destroy(*this);
        return;
    }
    instance = this;
}

std::string PostManager::TopicOf(UserPostType postType) {
    switch (postType) {
        case UserPostType::dressup: return "fashion";
        case UserPostType::meme: return "memes";
        case UserPostType::travel: return "travel";
        case UserPostType::food: return "food";
    }
    return "";
}

void PostManager::CreatePost(UserPostType postType, UserPost post) { SavePost(std::move(post), TopicOf(postType)); }

void PostManager::SavePost(UserPost post, const std::string& topic) {
    // The service finds " @id" in the text and hands the mentions back with the activity.
    for (const TaggedUser& tagged : post.taggedUsers) post.description += " @" + tagged.id;
    // Serialised only after the mentions are in the caption, so both activities carry them; post
    // is a by-value copy, so the caller's object can stay unchanged.
    const platform::ActivityContent content{post.ToJsonText()};
    GetSocialManager& social = GetSocialManager::Instance();
    social.CreatePost(content, platform::PostTarget::ToTopic(topic), {}, {}, false);
    social.CreatePost(
        content, platform::PostTarget::ToTimeline(),
        [](const platform::Activity& activity) { OnPostUploadedToGetsocial.Invoke(activity.id); }, {}, true);
}

}  // namespace vellora
