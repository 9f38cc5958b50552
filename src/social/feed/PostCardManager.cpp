/*
 * Shows one post on a card and handles its buttons. Both CreatePost forms end in Fill, which
 * stores the post's state, draws it and binds the buttons. The stored `activity` tells the two
 * apart later: when it is set, the handlers pass on the full activity or author, otherwise only an
 * id. Likes go through GetSocialManager and change the card only after success, while the player's
 * own avatar and follower count follow the playerData events subscribed to in Start.
 */
#include "social/feed/PostCardManager.h"

#include <array>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "core/services/GetSocialManager.h"
#include "core/services/Global.h"
#include "core/util/LargeNumberHelper.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/views/Views.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/feed/FeedPostManager.h"
#include "social/feed/FeedPostReader.h"
#include "social/feed/PostAuthor.h"
#include "social/profile/ViewUserProfile.h"

namespace vellora {

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

std::string PostCardManager::FormatDate(std::int64_t unixSeconds) {
    static constexpr std::array<const char*, 12> Months{"January", "February", "March",     "April",   "May",      "June",
                                                        "July",    "August",   "September", "October", "November", "December"};
    using namespace std::chrono;
    // Rounds down to the UTC day, which also holds before 1970: 0 gives "01 January 1970" and -1
    // gives "31 December 1969", where plain division would give the first again.
    const sys_days day = floor<days>(sys_seconds{seconds{unixSeconds}});
    const year_month_day date{day};
    const unsigned dayOfMonth = static_cast<unsigned>(date.day());
    return (dayOfMonth < 10 ? "0" : "") + std::to_string(dayOfMonth) + " " +
           Months[static_cast<unsigned>(date.month()) - 1] + " " + std::to_string(static_cast<int>(date.year()));
}

void PostCardManager::Start() {
    if (!playerData) return;
    avatarChanged_ = playerData->AvatarChanged.Subscribe([this](std::int32_t id) { AvatarUpdated(id); });
    followersChanged_ = playerData->FollowerAmount.Subscribe([this](std::uint64_t count) { FollowerCountUpdated(count); });
}

void PostCardManager::OnDestroy() {
    avatarChanged_ = {};
    followersChanged_ = {};
}

bool PostCardManager::CreatePost(const platform::Activity& postActivity, int reactions) {
    auto post = FeedPostReader::Read(postActivity, reactions, GetSocialManager::Instance().User().id, avatarSprite);
    // A refused activity returns before any field changes, so the card keeps the post it had.
    if (!post) {
        engine::Log::Debug("Failed to load post: " + post.Error());
        return false;
    }
    activity = postActivity;
    author_ = postActivity.author;
    // The single post counts in full.
    Fill(post->row, std::to_string(post->row.CommentsCount));
    return true;
}

bool PostCardManager::CreatePost(const FeedPostStruct& row) {
    // Cards are filled again for other posts. An activity left from an earlier one would make
    // OpenSinglePost and OpenProfile open that post or its author instead of this row's.
    activity.reset();
    author_ = platform::SocialUser{};
    author_.id = row.AuthorId;
    // Negative counts become 0 before the cast to unsigned, which would otherwise turn -1 into a
    // huge number.
    Fill(row, LargeNumberHelper::LargeNumberShortner(static_cast<std::uint64_t>(row.CommentsCount < 0 ? 0 : row.CommentsCount)));
    return true;
}

void PostCardManager::Fill(const FeedPostStruct& row, const std::string& commentsText) {
    _isCurrentUser = row.IsCurrentUser;
    if (commentBoxAvatarImage && !Global::UserAvatar.empty()) commentBoxAvatarImage->SetArtFile(Global::UserAvatar);
    // On the player's own post the current avatar goes before the one in the row, which dates from
    // when the row was read; the row's serves when no current one is set.
    const std::string& avatar = _isCurrentUser && !Global::UserAvatar.empty() ? Global::UserAvatar : row.AuthorAvatar;
    if (userImage && !avatar.empty()) userImage->SetArtFile(avatar);
    if (imageConstructor) {
        try {
            imageConstructor->CreateImage(row.PostType, row.PostData);
        } catch (const std::exception& error) {
            // Another player's post data: the picture stays empty, the rest of the card shows.
            engine::Log::Warning("Post " + row.PostId + " has no picture: " + error.what());
        }
    }
    // From here on a like answer for the earlier post no longer matches postId and is ignored by
    // TogglePostLike. The like state must be stored before ShowLikes, which draws from these
    // fields.
    postId = row.PostId;
    isLiked = row.IsLiked;
    postLikes = row.LikesCount;
    ShowLikes();
    SetText(postDescription, row.PostCaption);
    SetText(username, row.AuthorName);
    SetText(commentsCount, commentsText);
    SetText(followersCount, _isCurrentUser && playerData ? PostAuthor::Followers(playerData->follower())
                                                         : row.AuthorFollowers);
    SetText(postDateText, FormatDate(row.PostDate));
    BindButtons();
}

void PostCardManager::ShowLikes() {
    // Only the shown number is held at 0; postLikes keeps its value, so later likes still add up
    // from it.
    SetText(likesCount, LargeNumberHelper::LargeNumberShortner(static_cast<std::uint64_t>(postLikes < 0 ? 0 : postLikes)));
    if (likeButtonImage) likeButtonImage->SetSprite(isLiked ? fullHeart : emptyHeart);
}

// Runs on each Fill, so the old listeners are removed first; otherwise a card filled three times
// would answer one tap three times. This also drops listeners added to these buttons from
// elsewhere. The handlers read postId and activity at the time of the tap.
void PostCardManager::BindButtons() {
    if (likeButton) {
        likeButton->onClick.RemoveAllListeners();
        likeButton->onClick.AddListener(engine::Guard(*this, [this] { TogglePostLike(); }));
        // A like still under way for the earlier post may have left the button off, and its
        // success answer returns without turning it on again.
        likeButton->SetInteractable(true);
    }
    for (const auto& button : redirectToSinglePostButtons) {
        if (!button) continue;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Guard(*this, [this] { OpenSinglePost(); }));
    }
    if (viewUserProfileButton) {
        viewUserProfileButton->onClick.RemoveAllListeners();
        viewUserProfileButton->onClick.AddListener(engine::Guard(*this, [this] { OpenProfile(); }));
    }
    if (commentButton) {
        commentButton->onClick.RemoveAllListeners();
        commentButton->onClick.AddListener(engine::Guard(*this, [this] { CommentOnPost(); }));
    }
}

void PostCardManager::OpenProfile() {
    ViewUserProfile* profile = ViewUserProfile::Instance.Get();
    if (!profile || author_.id.empty()) return;
    if (activity) {
        profile->InitUserProfile(author_, false);
    } else {
        profile->InitUserProfile(author_.id);
    }
}

void PostCardManager::TogglePostLike() {
    if (postId.empty()) return;
    // The button stays off until the answer, so a second tap cannot send another request from the
    // same old state.
    if (likeButton) likeButton->SetInteractable(false);
    const bool like = !isLiked;
    // The wanted state and the post's id are copied at the tap, because the card may be refilled
    // before the answer comes. On success a like takes 41 to 42 and its removal takes 42 back to
    // 41.
    auto done = engine::Guard(*this, [this, like, id = postId] {
        if (id != postId) return;  // the card shows another post now
        engine::Log::Debug(like ? "Successfully liked post" : "Successfully disliked post");
        isLiked = like;
        postLikes += like ? 1 : -1;
        ShowLikes();
        if (likeButton) likeButton->SetInteractable(true);
    });
    // A failed reaction changes nothing; the heart can be tried again.
    auto failed = engine::Guard(*this, [this] {
        if (likeButton) likeButton->SetInteractable(true);
    });
    if (like) {
        GetSocialManager::Instance().LikePost(postId, done, failed);
    } else {
        GetSocialManager::Instance().DislikePost(postId, done, failed);
    }
}

void PostCardManager::OpenSinglePost() {
    platform::Views::Current().Hide("MainMenu", "BottomPanel", true);
    FeedPostManager* single = FeedPostManager::Instance();
    if (!single) return;
    // With the activity at hand the single post can show at once; a card filled from a feed row
    // has only the id, and the single post loads it first.
    if (activity) {
        single->SetupPost(*activity, VLNavigationSystem::PanelType::UserFeedPanel);
    } else {
        single->SetupPost(postId, VLNavigationSystem::PanelType::UserFeedPanel);
    }
}

void PostCardManager::CommentOnPost() {
    if (FeedPostManager* single = FeedPostManager::Instance()) single->CommentOnPost(postId, true);
}

void PostCardManager::AvatarUpdated(std::int32_t) {
    // The id in the event is not used: the picture comes from Global::UserAvatar, which therefore
    // has to hold the new avatar before AvatarChanged is raised.
    if (!_isCurrentUser || Global::UserAvatar.empty()) return;
    if (userImage) userImage->SetArtFile(Global::UserAvatar);
    if (commentBoxAvatarImage) commentBoxAvatarImage->SetArtFile(Global::UserAvatar);
}

void PostCardManager::FollowerCountUpdated(std::uint64_t followers) {
    // Other authors' cards keep the follower text of their row, since the event is about the
    // player.
    if (_isCurrentUser) SetText(followersCount, PostAuthor::Followers(followers));
}

// Points a cloned card's references at the clone's own parts. A new field that refers to a part of
// the card needs a line here too, or the clone would go on using the source card's part.
void PostCardManager::OnInstantiated(const engine::CloneMap& map) {
    username = map.Remap(username);
    postDescription = map.Remap(postDescription);
    likesCount = map.Remap(likesCount);
    commentsCount = map.Remap(commentsCount);
    userImage = map.Remap(userImage);
    likeButtonImage = map.Remap(likeButtonImage);
    likeButton = map.Remap(likeButton);
    commentBoxAvatarImage = map.Remap(commentBoxAvatarImage);
    viewUserProfileButton = map.Remap(viewUserProfileButton);
    imageConstructor = map.Remap(imageConstructor);
    followersCount = map.Remap(followersCount);
    postDateText = map.Remap(postDateText);
    for (auto& button : redirectToSinglePostButtons) button = map.Remap(button);
    commentButton = map.Remap(commentButton);
}

}  // namespace vellora
