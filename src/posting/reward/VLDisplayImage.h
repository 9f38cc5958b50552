#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "posting/gallery/VLDisplayImageData.h"
#include "posting/gallery/VLGalleryManager.h"
#include "posting/payout/RewardDisplay.h"
#include "posting/payout/VLBoostManager.h"
#include "posting/pictures/PostImageConstructor.h"
#include "posting/records/UserPost.h"
#include "posting/records/UserPostType.h"
#include "posting/reward/TapController.h"
#include "progression/rewards/RewardListData.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/popups/DisplayDialogManager.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace vellora {

// The reward screen (view "UploadedImagePanel"): plays a collected post. It fills the screen with the post,
// counts its likes and four comments up, reveals the comment rows one a second, adds the post to the player's
// totals, has the gallery manager pay it, frees the queue slot and shows the reward popup. Around that it offers
// a boost of the shown post (free; the reward popup also offers one for a rewarded video), a one-time hint after
// the first verified comments, a one-time message from the developer before the eleventh post is paid, and back
// to the profile.
//
// It lives on a node that stays active while the screen's view comes and goes, so its timed steps run to the
// end whatever the player does meanwhile. Main thread only.
class VLDisplayImage : public RewardDisplay {
public:
    static constexpr const char* Category = "MainMenu";
    static constexpr const char* ViewName = "UploadedImagePanel";
    // The comment rows are the views "Comment0" … of this category.
    static constexpr const char* RowCategory = "RewardPanel";
    static constexpr const char* RowPrefix = "Comment";
    static constexpr int CommentCount = 4;
    static constexpr const char* DeveloperPopup = "DeveloperMessagePopUp";
    // The developer's handle, a setting; what stands there when it is not set.
    static constexpr const char* DeveloperHandleKey = "dev.developer_handle";
    static constexpr const char* DefaultDeveloperHandle = "vellora.game";
    // The paid-post count before which the developer's message is shown once.
    static constexpr int DeveloperMessagePost = 10;
    // Seconds after the screen is filled at which its own picture is set, and after a boost at which the boost
    // reward popup follows.
    static constexpr float PictureDelay = 0.2f;
    static constexpr float BoostRewardDelay = 4.0f;
    // The feedback popup follows every this many paid posts.
    static constexpr int FeedbackInterval = 5;

    engine::Ref<VLNavigationSystem> NavigationSystem;
    engine::Ref<VLBoostManager> BoostManager;
    engine::Ref<PostImageConstructor> postImageConstructor;
    engine::Ref<TapController> tapController;
    engine::Ref<DisplayDialogManager> displayDialogManager;
    engine::Ref<VLDisplayImageData> DisplayData;
    engine::Ref<VLPlayerData> PlayerData;
    engine::Ref<RewardListData> rewardListData;
    engine::Ref<VLGalleryManager> GalleryManager;
    // The avatar icons' art files: the player's own, and those the comment rows draw from (index 5 on).
    std::vector<std::string> avatarIcons;
    // Opens the feedback popup; none until that popup exists.
    std::function<void()> feedbackPopup;

    engine::Ref<engine::Image> AvatarLogo;
    engine::Ref<engine::Text> AvatarNameText;
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::Text> LikesText;
    engine::Ref<engine::Text> CommentsAmountText;
    engine::Ref<engine::Node> boostButton;
    std::vector<engine::Ref<engine::Text>> CommentsText;
    std::vector<engine::Ref<engine::Text>> commentsUsername;
    std::vector<engine::Ref<engine::Image>> commentUserImages;
    engine::Ref<engine::Node> ShareButtonTransform;
    // The screen's own picture, over the post's layers: it shows a meme or travel picture that could not be had
    // as the placeholder.
    engine::Ref<engine::Image> displayImage;
    engine::Ref<engine::Button> backButton;

    float MinimumPopDuration = 0.1f;
    float MaximumPopDuration = 0.3f;
    float TotalLerpTime = 4.0f;
    float TimePadding = 0.05f;

    // --- RewardDisplay
    void CollectStarted() override;
    // Plays the post of queue slot `slot`; refused (logged) while another post is being played.
    void DisplayReward(int slot) override;
    void BoostImage(float multiplier) override;

    // Fills the screen from `post`; with `isReward` the counts start at 0, else they are the display record's.
    void SetProfile(bool isReward, const UserPost& post);
    // The boost button.
    void BoostPopup();
    // The reward popup's boost: a rewarded video, and the boost once it paid off.
    void FreeBoost();
    // The reward popup that is due: the post's own, or after a boost the boost's.
    void RewardUserForPost(std::optional<UserPostType> postType, std::int32_t followersFromPost,
                           std::int32_t verifiedCommentsCount);
    // The back button.
    void CloseImage();
    // The share button: dismisses the tap hint once it is armed.
    void CheckShareTap();
    // The developer's message before the post of `slot` is played; false (logged "Popup not exist!") when the
    // scene has no such popup.
    bool DisplayDeveloperMessage(int slot);
    void PostUploadedToGetsocial(const std::string& activity);

    // Reports the tap and opens the profile of `handleID` in the browser.
    static void OpenInstagramProfile(const std::string& handleID);
    // The profile page of `handleID`, the handle percent-encoded so that it stays one path segment.
    static std::string ProfileLink(const std::string& handleID);
    static std::string DeveloperHandle();

    static bool HasFirstTimeBoosted();
    static void HasFirstTimeBoosted(bool value);
    static bool FirstVerifiedRecieved();
    static void FirstVerifiedRecieved(bool value);

    // --- state, for the tests and the headless driver
    bool Playing() const { return playing_; }
    const std::optional<std::string>& CurrentPostActivityId() const { return _currentPostActivityId; }
    const UserPost& ShownPost() const { return shownPost_; }

protected:
    void Awake() override;

private:
    engine::Routine PlayReward(int slot);
    engine::Routine ShowRecordPictureLater();
    engine::Routine FinishBoost(UserPostType type, std::int32_t followersFromPost, std::int32_t verified);
    // The boost, once a way to it was taken: refused while a count runs, a boost is pending or the post is
    // boosted.
    void Boost(const char* boostType);
    bool BoostRefused() const;
    void CountLikes(std::uint64_t from, std::uint64_t by);
    void ShowVerifiedHint();
    void SetBackInteractable(bool interactable);
    void ShowBoostButton(bool shown);
    void HideRows();
    VLPlayerData& Player() const;

    bool _rewardInProgress = false;
    bool _callPostReward = false;
    bool _boostReward = false;
    float _boostMultiplier = 1.0f;
    bool _veifiedTapActive = false;
    std::optional<std::string> _currentPostActivityId;
    bool _commentsWarningCalled = false;
    // A post is being played, from the start of its sequence until its slot is freed: a second one waits.
    bool playing_ = false;
    UserPost shownPost_;
    engine::Subscription activitySubscription_;
};

}  // namespace vellora
