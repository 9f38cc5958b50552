#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class VLDisplayImage;
class VLNavigationSystem;

// The reward screen (view "UploadedImagePanel"): a page with the author ("Author": avatar and name), the post's
// picture ("Picture/Frame": the layers of a PostImageConstructor and the screen's own "DisplayImage" over them),
// the caption, the counts with the boost and share buttons ("Stats": "Likes/Count", "Comments/Count",
// "BoostButton", "ShareButton") and the four comment rows ("Comments/Comment0" … "Comment3", each the view
// "Comment<i>" of the category "RewardPanel", hidden until the reward reveals it). The screen's VLDisplayImage
// sits on the screen node beside the pages, so its timed steps go on while its page comes and goes.
class UploadedImagePanelBuilder {
public:
    static constexpr float PictureHeight = 300.0f;
    static constexpr float AvatarSize = 48.0f;
    static constexpr float RowAvatarSize = 40.0f;

    // Builds the page `name` under `screen` and the screen's component on `screen`; returns the page.
    static engine::Node& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);

private:
    static void BuildPicture(engine::Node& content, VLDisplayImage& display);
    static void BuildStats(engine::Node& content, VLDisplayImage& display);
    static void BuildRows(engine::Node& content, VLDisplayImage& display);
};

}  // namespace vellora
