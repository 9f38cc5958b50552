/*
 * Finds a grid cell's thumbnail and button, links the tap to the thumbnail, and passes each post
 * bound to the cell on to it.
 */
#include "social/profile/UserPostItemsViewHolder.h"

#include "engine/Guard.h"
#include "engine/Node.h"

namespace vellora {

void UserPostItemsViewHolder::CollectViews() {
    if (!thumbnail) thumbnail = GetNode().GetComponentInChildren<PostThumbnailManager>(true);
    if (!button) button = GetNode().GetComponentInChildren<engine::Button>(true);
    if (!button || !thumbnail) return;
    // CollectViews may run again on the same cell; without clearing, one tap would open the post
    // twice.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(engine::Guard(*thumbnail, [shown = thumbnail.Get()] { shown->OnClick(); }));
}

void UserPostItemsViewHolder::UpdateViews(const std::string& viewName, const PostThumbnailData& data, float delay) {
    if (!thumbnail) CollectViews();
    if (thumbnail) thumbnail->Init(data.PostContent, data.PostId, viewName, delay);
}

void UserPostItemsViewHolder::OnInstantiated(const engine::CloneMap& map) {
    thumbnail = map.Remap(thumbnail);
    button = map.Remap(button);
}

}  // namespace vellora
