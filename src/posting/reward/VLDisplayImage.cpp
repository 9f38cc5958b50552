/*
 * Plays a queued post on the reward screen and handles its boost, hints and closing. DisplayReward
 * starts PlayReward, which reads the post from its queue slot, fills the screen through
 * SetProfile, reveals the comment rows, saves the reward and empties the slot. BoostPopup and
 * FreeBoost lead through Boost to the boost manager; BoostImage raises the likes, and FinishBoost
 * ends the boost after a delay. RewardUserForPost serves both the play and the boost, choosing the
 * popup by the flags they set. While _rewardInProgress is set, closing and boosting are refused.
 */
#include "posting/reward/VLDisplayImage.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/events/EVENTS.h"
#include "core/events/EventManager.h"
#include "core/services/GetSocialManager.h"
#include "core/util/StringUtility.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioManager.h"
#include "platform/config/Configuration.h"
#include "platform/mobile/Browser.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "posting/publish/PostManager.h"
#include "posting/queue/PostQueueManager.h"
#include "progression/rewards/PostReward.h"
#include "shell/ads/OpenMediationSO.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/counters/VLPopupSystem.h"

namespace vellora {

namespace {

// Keys of saved settings. Changing their spelling, odd as it is, would make every player's flag
// read as unset again.
constexpr const char* HasFirstTimeBoostedKey = "HasFirstTimeBoosted";
constexpr const char* FirstVerifiedRecievedKey = "FirstVerifiedRecieved";
constexpr const char* VerifiedBadge = "<sprite=0>";
constexpr const char* CountSound = "PopupSFX";
constexpr float CountSoundDuration = 0.2f;
constexpr const char* VerifiedHintText =
    "You got a verified comment\nVerified Comments give you alot of rewards!\nShare this upload your friends!";
// The comment rows' avatars are drawn from this icon on; the ones before are the player's own choices.
constexpr std::size_t FirstCommenterIcon = 5;
constexpr float HintSize = 100.0f;

// Does nothing when there is no analytics controller, so callers need not check for one.
void Send(ANALYTICS_EVENTS event, AnalyticsParameters parameters) {
    if (QAnalyticsController* analytics = QAnalyticsController::Instance()) {
        analytics->SendEvent(event, std::move(parameters));
    }
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// A name line: the name, then the verified badge for a verified author.
std::string NameLine(const std::string& name, bool verified) {
    // The badge is added after the escaping, so it keeps working as markup while markup in the
    // name shows as text. A verified "abc" gives "abc <sprite=0>".
    return StringUtility::EscapeRichText(name) + " " + (verified ? VerifiedBadge : "");
}

// Relies on dressup being the lowest and food the highest number in UserPostType, with no gaps. A
// kind added after food needs this bound moved, as well as the one in UserPost::FromJson.
bool IsPostKind(UserPostType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= static_cast<std::int32_t>(UserPostType::dressup) && value <= static_cast<std::int32_t>(UserPostType::food);
}

std::string RowName(int row) { return VLDisplayImage::RowPrefix + std::to_string(row); }

}  // namespace

void VLDisplayImage::Awake() {
    // Kept whenever the timeline answer comes, also before the sequence shows the screen.
    activitySubscription_ = PostManager::OnPostUploadedToGetsocial.Subscribe(
        engine::Guard(*this, [this](const std::string& activity) { PostUploadedToGetsocial(activity); }));
}

VLPlayerData& VLDisplayImage::Player() const {
    // PlayReward calls this first, so a screen without player data fails before any of its state
    // has changed.
    if (!PlayerData) throw std::logic_error("The reward screen has no player data");
    return *PlayerData;
}

// Forgets the previous post's activity. Without this, a boost made before the new upload is
// answered would write its likes to the old activity.
void VLDisplayImage::CollectStarted() { _currentPostActivityId.reset(); }

void VLDisplayImage::PostUploadedToGetsocial(const std::string& activity) { _currentPostActivityId = activity; }

void VLDisplayImage::DisplayReward(int slot) {
    if (playing_) {
        engine::Log::Error("The reward screen is still playing a post; queue slot " + std::to_string(slot) +
                           " is not played again");
        return;
    }
    StartRoutine(PlayReward(slot));
}

engine::Routine VLDisplayImage::PlayReward(int slot) {
    VLPlayerData& player = Player();
    if (player.post() == DeveloperMessagePost && !_commentsWarningCalled) {
        // Set before the message is shown, because its buttons call DisplayReward again and that
        // second pass must go on to the post.
        _commentsWarningCalled = true;
        // The message plays the post once it is closed; without it the post plays now.
        if (DisplayDeveloperMessage(slot)) co_return;
    }

    QueuedPost& queued = PostQueueManager::Instance().Slot(slot);
    const RewardType rewardType = queued.RewardType;
    const UserPostType kind = queued.PostType();
    const auto stored = queued.PostData();
    if (!stored) {
        engine::Log::Error("The post of queue slot " + std::to_string(slot) + " cannot be played: " + stored.Error());
        // An unreadable post is dropped from its slot so that it is not met again. playing_ is not
        // yet set at this point, so the screen stays free for another post.
        PostQueueManager::Instance().EmptyQueuedPost(slot);
        co_return;
    }
    playing_ = true;
    // Blocks CloseImage and the boosts until the rows are shown. _callPostReward makes the next
    // RewardUserForPost show the post's own popup, and a multiplier of 1 means that no boost is
    // waiting to be rewarded.
    _rewardInProgress = true;
    _callPostReward = true;
    _boostReward = false;
    _boostMultiplier = 1.0f;
    // A copy, because a boost still needs the post after its slot has been emptied.
    shownPost_ = *stored;
    // The slot's kind takes the place of the one in the stored text; the picture and the boost
    // popup go by it.
    shownPost_.type = kind;
    // The record is refilled only for meme and travel posts; the boost flag is this post's.
    if (DisplayData) DisplayData->IsBoosted = shownPost_.isBoosted;

    SetProfile(true, shownPost_);
    SetBackInteractable(false);
    // Has to follow SetProfile, which shows the button for a post that is not boosted.
    ShowBoostButton(false);

    platform::Views& views = platform::Views::Current();
    // The rows are revealed one by one below; a screen left other than by back (a purchase leading to the
    // profile) still has the last post's rows shown.
    HideRows();
    views.Hide(Category, "UploadPanel", true);
    views.Hide(Category, "ProfilePanel");
    views.Hide(Category, "BottomPanel", true);
    if (NavigationSystem) NavigationSystem->ShowPanel(VLNavigationSystem::PanelType::UploadedImagePanel);

    // A negative count becomes 0; converted directly to unsigned it would become a huge number.
    const std::uint64_t likes = shownPost_.fakeLikes > 0 ? static_cast<std::uint64_t>(shownPost_.fakeLikes) : 0;
    CountLikes(0, likes);
    if (CommentsAmountText && rewardListData) {
        StartRoutine(VLPopupSystem::Instance().CreatePopString(
            CommentsAmountText->GetNode(), 0, CommentCount, MinimumPopDuration, MaximumPopDuration,
            rewardListData->GetRewardTimeList(), "", TimePadding, CountSound, CountSoundDuration, {}));
    }

    // One step passes before each row and one more before the reward popup. A TotalLerpTime of 4
    // would give steps of one second.
    const float step = TotalLerpTime * 0.25f;
    // Kept in the record because Boost later reports this tier to analytics.
    if (DisplayData) DisplayData->RewardType = rewardType;
    // The totals and records are updated before the first wait of the reveal. The comments are
    // counted as CommentCount, whatever number the post holds.
    player.TotalCommentsReceived(player.TotalCommentsReceived() + CommentCount);
    player.TotalLikesReceived(player.TotalLikesReceived() + likes);
    if (player.maximumComments() < CommentCount) player.maximumComments(CommentCount);
    if (player.maximumLikes() < likes) player.maximumLikes(likes);

    for (int row = 0; row < CommentCount; ++row) {
        const engine::WaitForSeconds wait{step};
        co_await wait;
        views.Show(RowCategory, RowName(row));
    }
    _rewardInProgress = false;

    const auto tier = static_cast<std::int32_t>(rewardType);
    // Needs the four dressup tiers to have consecutive numbers in RewardType. The hint is shown
    // for the first such post only, as ShowVerifiedHint saves the flag.
    if (tier >= static_cast<std::int32_t>(RewardType::DressupV1) &&
        tier <= static_cast<std::int32_t>(RewardType::DressupV4) && !FirstVerifiedRecieved()) {
        ShowVerifiedHint();
    }

    if (IsPostKind(kind)) {
        if (GalleryManager) {
            GalleryManager->SavePostReward(rewardType, _boostReward);
        } else {
            engine::Log::Error("The reward screen has no gallery manager: the post is not paid");
        }
    }
    // Emptied only after the reward has been saved. From here on the post lives in shownPost_
    // alone.
    PostQueueManager::Instance().EmptyQueuedPost(slot);
    playing_ = false;

    co_await engine::WaitForSeconds{step};
    // _callPostReward is still set, so this opens the post's own popup and the arguments are not
    // used. It also brings the boost button back when the record is not marked as boosted.
    RewardUserForPost(std::nullopt, 0, 0);
    SetBackInteractable(true);
}

// Fills the screen from `post` and the player's data. With isReward the two counts start at 0 for
// PlayReward to count up; otherwise they show the record's stored totals at once.
void VLDisplayImage::SetProfile(bool isReward, const UserPost& post) {
    const VLPlayerData& player = Player();
    if (displayImage) {
        displayImage->SetArtFile("");
        displayImage->GetNode().SetActive(false);
    }
    SetText(AvatarNameText, NameLine(player.username(), player.IsVerified()));
    SetText(DescriptionText, StringUtility::BuildGlintString(player.username(), post.description, true));
    // Only a meme or travel post has had its picture put in the record; the others' pictures are the layers'.
    if (post.type == UserPostType::meme || post.type == UserPostType::travel) StartRoutine(ShowRecordPictureLater());

    if (AvatarLogo && !avatarIcons.empty()) {
        const std::int32_t number = player.AvatarNumber();
        // A number outside the list falls back to the first icon: with 8 icons, both -1 and 8 show
        // icon 0.
        const bool known = number >= 0 && static_cast<std::size_t>(number) < avatarIcons.size();
        AvatarLogo->SetArtFile(avatarIcons[known ? static_cast<std::size_t>(number) : 0]);
    }
    if (isReward) {
        SetText(CommentsAmountText, "0");
        SetText(LikesText, "0");
    } else if (DisplayData) {
        SetText(CommentsAmountText, std::to_string(DisplayData->TotalComments));
        SetText(LikesText, std::to_string(DisplayData->TotalLikes));
    }
    ShowBoostButton(!post.isBoosted);

    // The shortest list decides: 4 comments, 4 text fields and 3 name fields fill 3 rows. Rows
    // beyond that keep the text they had.
    const std::size_t rows = std::min({post.comments.size(), CommentsText.size(), commentsUsername.size()});
    for (std::size_t i = 0; i < rows; ++i) {
        const UserComment& comment = post.comments[i];
        SetText(CommentsText[i], comment.commentText);
        SetText(commentsUsername[i], NameLine(comment.by, comment.verified));
        if (i < commentUserImages.size() && commentUserImages[i] && !avatarIcons.empty()) {
            // With 12 icons the draw starts at 5. With 5 or fewer it starts at 0, since the range
            // would otherwise be empty.
            const std::size_t first = avatarIcons.size() > FirstCommenterIcon ? FirstCommenterIcon : 0;
            const int icon = engine::Random::Current().NextInt(static_cast<int>(first), static_cast<int>(avatarIcons.size()));
            commentUserImages[i]->SetArtFile(avatarIcons[static_cast<std::size_t>(icon)]);
        }
    }

    // By now the texts are already filled in, so an unknown kind only goes without its picture.
    if (!IsPostKind(post.type)) {
        engine::Log::Error("Type not set for post!");
        return;
    }
    if (!postImageConstructor) return;
    // A failed drawing must not escape: PlayReward calls this method and still has to save the
    // reward and empty the slot.
    try {
        postImageConstructor->ConstructPostImage(post.type, post.postData, 0.0f);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The post's picture cannot be drawn: ") + error.what());
    }
}

engine::Routine VLDisplayImage::ShowRecordPictureLater() {
    co_await engine::WaitForSeconds{PictureDelay};
    // Checked after the wait, since either may have gone in the meantime.
    if (!displayImage || !DisplayData) co_return;
    // The post's layers draw a picture that could be had; one that could not is the placeholder, shown here.
    const auto& picture = DisplayData->Image;
    const bool placeholder = picture && picture == DisplayData->GameSpriteHolder;
    displayImage->SetArtFile(placeholder ? picture->file : std::string());
    displayImage->GetNode().SetActive(placeholder);
}

// `by` is the gain, not the end value: PlayReward passes 0 and the post's likes, BoostImage the
// current likes and what the boost adds.
void VLDisplayImage::CountLikes(std::uint64_t from, std::uint64_t by) {
    if (!LikesText || !rewardListData) return;
    StartRoutine(VLPopupSystem::Instance().CreatePopString(LikesText->GetNode(), from, by, MinimumPopDuration,
                                                           MaximumPopDuration, rewardListData->GetRewardTimeList(), "",
                                                           TimePadding, CountSound, CountSoundDuration, {}));
}

void VLDisplayImage::ShowVerifiedHint() {
    // Saved before anything is shown, so the hint is used up even when there is no dialog manager
    // to show it.
    FirstVerifiedRecieved(true);
    _veifiedTapActive = true;
    if (!displayDialogManager) return;
    // The dialog's button may be pressed after the screen has gone, so the callback holds a Ref
    // and tests it first.
    engine::Ref<VLDisplayImage> self(this);
    StartRoutine(displayDialogManager->Create(VerifiedHintText, [self] {
        if (!self) return;
        // The dialog's button closes it; then the hint points at the share button.
        if (self->displayDialogManager) self->displayDialogManager->DisableIfNotNull();
        if (!self->tapController || !self->ShareButtonTransform) return;
        self->StartRoutine(self->tapController->Create(*self->ShareButtonTransform, 0.0f, HintSize, HintSize, 0.0f));
    }));
}

bool VLDisplayImage::BoostRefused() const {
    // Covers a running play or boost, a boost not yet rewarded, and a post whose record already
    // says boosted.
    return _rewardInProgress || _boostReward || (DisplayData && DisplayData->IsBoosted);
}

void VLDisplayImage::BoostPopup() { Boost("Subscription"); }

void VLDisplayImage::FreeBoost() {
    // Asked before the video, so that nobody watches one for nothing. Boost asks again, because
    // the state may change while the video plays.
    if (BoostRefused()) return;
    OpenMediationSO* ads = OpenMediationSO::Instance();
    engine::Ref<VLDisplayImage> self(this);
    // Only a video that paid off boosts; one skipped or closed early changes nothing.
    if (!ads || !ads->ShowRewardedVideoAd([self] { if (self) self->Boost("RewardedVideo"); }, {})) {
        engine::Log::Warning("No rewarded video to boost the post with");
    }
}

void VLDisplayImage::Boost(const char* boostType) {
    if (BoostRefused()) return;
    // Dismisses the tap hint on a first boost when the player's post count is 3. It has to come
    // before the boost, because BoostImage sets the flag tested here.
    if (!HasFirstTimeBoosted() && Player().post() == 3 && tapController) tapController->TapClicked();
    if (!BoostManager) {
        engine::Log::Error("The reward screen has no boost manager");
        return;
    }
    BoostManager->BoostReward();
    // The conditional yields a temporary optional, which the const reference keeps alive to the
    // end of the method. Without a record or a tier the event says "none".
    const auto& type = DisplayData ? DisplayData->RewardType : std::nullopt;
    Send(ANALYTICS_EVENTS::BOOSTED_IMAGE,
         {{"type", type ? PostReward::Name(*type) : std::string("none")}, {"boostType", std::string(boostType)}});
}

void VLDisplayImage::BoostImage(float multiplier) {
    VLPlayerData& player = Player();
    player.totalUploadsBoosted(player.totalUploadsBoosted() + 1);
    HasFirstTimeBoosted(true);
    _boostReward = true;
    // Keeps the screen open and refuses another boost until FinishBoost clears it.
    _rewardInProgress = true;
    ShowBoostButton(false);
    // RewardUserForPost takes exactly 1 as no boost, so a multiplier of 0 would bring no boost
    // popup.
    _boostMultiplier = multiplier + 1.0f;
    SetBackInteractable(false);
    // The post is boosted once: the record and the shown post both say so.
    if (DisplayData) DisplayData->IsBoosted = true;
    shownPost_.isBoosted = true;

    const std::int32_t likes = std::max(shownPost_.fakeLikes, 0);
    std::int32_t verified = 0;
    for (const UserComment& comment : shownPost_.comments) verified += comment.verified ? 1 : 0;
    const float factor = multiplier + 1.0f;
    // The gain is added to the likes already there, with fractions cut off. For 101 likes and a
    // multiplier of 0.5, the factor 1.5 gives 151.5, so 151 are added and the total is 252.
    const auto gain = static_cast<std::int64_t>(factor * static_cast<float>(likes));
    const std::uint64_t added = gain > 0 ? static_cast<std::uint64_t>(gain) : 0;

    CountLikes(static_cast<std::uint64_t>(likes), added);
    // Only the gain is added, since PlayReward has already counted the post's own likes. The
    // maximum below compares the full total.
    player.TotalLikesReceived(player.TotalLikesReceived() + added);
    const std::uint64_t total = static_cast<std::uint64_t>(likes) + added;
    if (player.maximumLikes() < total) player.maximumLikes(total);
    // There is an id only once the upload has been answered; until then the new likes stay on this
    // device.
    if (_currentPostActivityId) {
        GetSocialManager::Instance().UpdatePostLikes(*_currentPostActivityId, static_cast<std::int32_t>(total), {}, {});
    }
    // The values are passed as copies, so the popup after the delay does not depend on what
    // shownPost_ holds by then.
    StartRoutine(FinishBoost(shownPost_.type, shownPost_.followersFromPost, verified));
}

engine::Routine VLDisplayImage::FinishBoost(UserPostType type, std::int32_t followersFromPost, std::int32_t verified) {
    co_await engine::WaitForSeconds{BoostRewardDelay};
    _rewardInProgress = false;
    RewardUserForPost(type, followersFromPost, verified);
    SetBackInteractable(true);
}

// The first call after a play takes the first branch and clears _callPostReward. A call after a
// boost then takes the second, and resetting the multiplier to 1 keeps the same boost from being
// rewarded twice.
void VLDisplayImage::RewardUserForPost(std::optional<UserPostType> postType, std::int32_t followersFromPost,
                                       std::int32_t verifiedCommentsCount) {
    if (_callPostReward) {
        _callPostReward = false;
        if (GalleryManager) GalleryManager->PostRewardPopup();
        // The boost stays on offer until the post is boosted.
        ShowBoostButton(!(DisplayData && DisplayData->IsBoosted));
    } else if (_boostReward && _boostMultiplier != 1.0f) {
        platform::AudioManager::Current().PlaySound("PostRewardSFX");
        if (GalleryManager) {
            GalleryManager->BoostRewardPopup(postType.value_or(UserPostType::dressup), followersFromPost,
                                             verifiedCommentsCount);
        }
        _boostMultiplier = 1.0f;
    }
    // From here on it is the record's IsBoosted that makes BoostRefused turn down a second boost.
    _boostReward = false;
}

void VLDisplayImage::CloseImage() {
    // Sent before the check below, so listeners hear of the press even when the screen stays open.
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(EVENTS::ON_UPLOADED_POST_BACK_BUTTON_CLICKED);
    if (_rewardInProgress) return;
    platform::AudioManager::Current().PlaySound("ClickSFX");
    platform::Views& views = platform::Views::Current();
    views.Hide(Category, ViewName);
    views.Show(Category, "BottomPanel");
    HideRows();
    if (NavigationSystem) NavigationSystem->ShowPanel(VLNavigationSystem::PanelType::ProfilePanel);
    // With an interval of 5 the popup comes at 5, 10 and 15 posts, each time the screen is closed
    // at such a count.
    if (Player().post() % FeedbackInterval == 0 && feedbackPopup) feedbackPopup();
}

void VLDisplayImage::HideRows() {
    for (int row = 0; row < CommentCount; ++row) platform::Views::Current().Hide(RowCategory, RowName(row), true);
}

void VLDisplayImage::CheckShareTap() {
    // The flag is set by ShowVerifiedHint and works once; later taps on share leave the hint
    // controller alone.
    if (!_veifiedTapActive) return;
    _veifiedTapActive = false;
    if (tapController) tapController->TapClicked();
}

// True means that the message is up and its buttons will play the post; false tells PlayReward to
// carry on itself.
bool VLDisplayImage::DisplayDeveloperMessage(int slot) {
    engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup(DeveloperPopup);
    if (!popup) {
        engine::Log::Error("Popup not exist!");
        return false;
    }
    engine::Ref<VLDisplayImage> self(this);
    auto go_on = [self, popup, slot] {
        if (self) self->DisplayReward(slot);
        if (popup) popup->Hide();
    };
    // The first button opens the developer's profile and then plays the post; the second just
    // plays it.
    popup->SetButtonActions({[go_on] {
                                 OpenInstagramProfile(DeveloperHandle());
                                 go_on();
                             },
                             go_on});
    popup->Show();
    return true;
}

std::string VLDisplayImage::DeveloperHandle() {
    return platform::Configuration::GetString(DeveloperHandleKey, DefaultDeveloperHandle);
}

void VLDisplayImage::OpenInstagramProfile(const std::string& handleID) {
    Send(ANALYTICS_EVENTS::INSTAGRAM_PROFILE_CLICKED, {{"instagramHandle", handleID}});
    platform::Browser::Current().OpenURL(ProfileLink(handleID));
}

std::string VLDisplayImage::ProfileLink(const std::string& handleID) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string link = "https://www.instagram.com/";
    for (const char c : handleID) {
        // The unsigned cast matters: where char is signed, a byte above 127 would be negative and
        // the shift below would index outside Hex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (unreserved) {
            link += c;
        } else {
            // Each other byte becomes a percent sign and two hex digits: a space gives %20, and
            // the two UTF-8 bytes of é give %C3%A9. A slash is encoded too, so the handle stays
            // one path segment.
            link += '%';
            link += Hex[byte >> 4];
            link += Hex[byte & 0x0F];
        }
    }
    return link;
}

void VLDisplayImage::SetBackInteractable(bool interactable) {
    if (backButton) backButton->SetInteractable(interactable);
}

void VLDisplayImage::ShowBoostButton(bool shown) {
    if (boostButton) boostButton->SetActive(shown);
}

// A setting that was never saved reads as 0, so a new player counts as not having boosted yet.
bool VLDisplayImage::HasFirstTimeBoosted() { return platform::Settings::Current().GetInt(HasFirstTimeBoostedKey, 0) == 1; }
void VLDisplayImage::HasFirstTimeBoosted(bool value) {
    platform::Settings::Current().SetInt(HasFirstTimeBoostedKey, value ? 1 : 0);
}
bool VLDisplayImage::FirstVerifiedRecieved() {
    return platform::Settings::Current().GetInt(FirstVerifiedRecievedKey, 0) == 1;
}
void VLDisplayImage::FirstVerifiedRecieved(bool value) {
    platform::Settings::Current().SetInt(FirstVerifiedRecievedKey, value ? 1 : 0);
}

}  // namespace vellora
