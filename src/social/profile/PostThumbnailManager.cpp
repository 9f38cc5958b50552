/*
 * Remembers which post a thumbnail stands for, has its picture drawn, and on a tap hides the
 * bottom bar and opens that post.
 */
#include "social/profile/PostThumbnailManager.h"

#include <stdexcept>

#include "engine/Log.h"
#include "platform/views/Views.h"

namespace vellora {

void PostThumbnailManager::Init(const UserPost& post, const std::string& postActivityId, const std::string& view,
                                std::optional<float> delay) {
    // Set before drawing, so a thumbnail whose picture fails still opens its own post and not the
    // one the cell showed before.
    activityId = postActivityId;
    viewName = view;
    if (!postImageConstructor) return;
    try {
        postImageConstructor->ConstructPostImage(post.type, post.postData, delay.value_or(0.0f));
    } catch (const std::exception& error) {
        engine::Log::Error("Post " + postActivityId + " has no picture: " + error.what());
    }
}

void PostThumbnailManager::OnClick() {
    if (activityId.empty() || !openPost) return;
    platform::Views::Current().Hide("MainMenu", "BottomPanel");
    openPost(activityId, viewName);
}

void PostThumbnailManager::OnInstantiated(const engine::CloneMap& map) {
    postImageConstructor = map.Remap(postImageConstructor);
}

}  // namespace vellora
