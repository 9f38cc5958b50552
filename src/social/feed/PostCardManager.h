#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/socialservice/SocialTypes.h"
#include "posting/pictures/PostImageConstructor.h"
#include "social/feed/FeedPostStruct.h"

namespace vellora {

// One post as the feed and the single post show it: the author's icon, name and followers, the date, the picture
// drawn again from the post's data, the caption with its links, the likes with the heart that likes and unlikes,
// the comment count, and buttons that open the post, the author's profile and the comments.
class PostCardManager : public engine::Component {
public:
    static constexpr const char* LikeReaction = "like";

    // The profile icons by number, as art files.
    std::vector<std::string> avatarSprite;
    engine::Ref<engine::Text> username;
    engine::Ref<engine::Text> postDescription;
    engine::Ref<engine::Text> likesCount;
    engine::Ref<engine::Text> commentsCount;
    engine::Ref<engine::Image> userImage;
    engine::Ref<engine::Image> likeButtonImage;
    // The heart's sprites.
    std::string fullHeart;
    std::string emptyHeart;
    engine::Ref<engine::Button> likeButton;
    engine::Ref<engine::Image> commentBoxAvatarImage;
    VLPlayerData* playerData = nullptr;
    engine::Ref<engine::Button> viewUserProfileButton;
    engine::Ref<PostImageConstructor> imageConstructor;
    engine::Ref<engine::Text> followersCount;  // may be absent
    engine::Ref<engine::Text> postDateText;
    std::vector<engine::Ref<engine::Button>> redirectToSinglePostButtons;
    engine::Ref<engine::Button> commentButton;  // may be absent

    std::int64_t postLikes = 0;
    bool isLiked = false;
    std::string postId;

    // Fills the card from a post activity; false, logged, when the activity is no post the card can show.
    bool CreatePost(const platform::Activity& postActivity, int reactions);
    // Fills the card from a feed row.
    bool CreatePost(const FeedPostStruct& row);

    void TogglePostLike();
    void OpenSinglePost();
    void CommentOnPost();

    // "05 March 2026".
    static std::string FormatDate(std::int64_t unixSeconds);

protected:
    void Start() override;
    void OnDestroy() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void Fill(const FeedPostStruct& row, const std::string& commentsText);
    void BindButtons();
    void OpenProfile();
    void ShowLikes();
    void AvatarUpdated(std::int32_t newId);
    void FollowerCountUpdated(std::uint64_t followers);

    std::optional<platform::Activity> activity;
    platform::SocialUser author_;
    bool _isCurrentUser = false;
    engine::Subscription avatarChanged_;
    engine::Subscription followersChanged_;
};

}  // namespace vellora
