#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class VLDisplayImage;
class VLNavigationSystem;
class VLScreenshotManager;

// The reward screen (view "UploadedImagePanel"): a page with the author ("Author": avatar and name), the post's
// picture ("Picture/Frame": the layers of a PostImageConstructor and the screen's own "DisplayImage" over them),
// the caption, the counts with the boost and share buttons ("Stats": "Likes/Count", "Comments/Count",
// "BoostButton", "ShareButton") and the four comment rows ("Comments/Comment0" … "Comment3", each the view
// "Comment<i>" of the category "RewardPanel", hidden until the reward reveals it). The screen's VLDisplayImage
// sits on the screen node beside the pages, so its timed steps go on while its page comes and goes.
// The share button also shares the screen: the page's VLScreenshotManager fades in "Share/SharePopup" with the
// picture ("Card/Picture/Shot"), its four channels ("Card/Channels/Row0/<type>/Button"), "Card/Buttons/Row0/Save"
// and "Card/Buttons/Row0/Close", and opens the invite view with the picture.
class UploadedImagePanelBuilder {
public:
    static constexpr float PictureHeight = 300.0f;
    static constexpr float AvatarSize = 48.0f;
    static constexpr float RowAvatarSize = 40.0f;
    // The height of the share popup's picture, which keeps the screen's shape.
    static constexpr float SharePictureHeight = 320.0f;
    static constexpr const char* SharePopupSprite = "SharePopup";
    // Where the page is: the screen layer of the main menu.
    static constexpr const char* PageParent = "MainMenu";
    static constexpr const char* PageName = "UploadedImagePanel";

    // Builds the page `name` under `screen` and the screen's component on `screen`; returns the page.
    static engine::Node& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
    // Gives the page's sharing the scene's invite manager, once `services` holds it.
    static void ConnectServices(engine::Node& services);

private:
    static void BuildPicture(engine::Node& content, VLDisplayImage& display);
    static void BuildStats(engine::Node& content, VLDisplayImage& display, VLScreenshotManager& sharing);
    static void BuildRows(engine::Node& content, VLDisplayImage& display);
    static VLScreenshotManager& BuildSharePopup(engine::Node& page);
};

}  // namespace vellora
