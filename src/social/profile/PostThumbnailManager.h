#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "posting/pictures/PostImageConstructor.h"
#include "posting/records/UserPost.h"

namespace vellora {

// One thumbnail of a post grid: draws the post's picture again from its kind and post data and, when tapped,
// opens the post on the single-post screen, whose back button returns to the grid's panel.
class PostThumbnailManager : public engine::Component {
public:
    // Opens the single-post screen with the post `activityId`; its back leads to the own home panel when
    // `viewName` is "ProfilePanel", else to the other players' profile. Set by the scene that has the screen.
    using OpenPost = std::function<void(const std::string& activityId, const std::string& viewName)>;

    engine::Ref<PostImageConstructor> postImageConstructor;
    OpenPost openPost;

    const std::string& ActivityId() const { return activityId; }
    const std::string& ViewName() const { return viewName; }

    // Binds the thumbnail to `post` (activity `postActivityId`, shown on panel `view`) and draws its picture, at
    // once without a delay. Post data that does not draw (another player's post) leaves the picture empty,
    // logged.
    void Init(const UserPost& post, const std::string& postActivityId, const std::string& view,
              std::optional<float> delay);
    // The tap: hides the bottom bar and opens the post.
    void OnClick();

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    std::string activityId;
    std::string viewName;
};

}  // namespace vellora
