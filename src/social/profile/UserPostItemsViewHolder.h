#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "social/profile/PostThumbnailData.h"
#include "social/profile/PostThumbnailManager.h"

namespace vellora {

// One cell of a post grid: the thumbnail it holds and the button over it, found on the cell when the cell is
// made; the button opens the cell's post.
class UserPostItemsViewHolder : public engine::Component {
public:
    engine::Ref<PostThumbnailManager> thumbnail;
    engine::Ref<engine::Button> button;

    // The thumbnail and the button found on the cell's node or below it; the button is bound to the thumbnail.
    void CollectViews();
    // Shows the cell's post, its picture drawn after `delay` seconds (0: at once).
    void UpdateViews(const std::string& viewName, const PostThumbnailData& data, float delay);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
};

}  // namespace vellora
