/*
 * Opens the comments of a post, either handed over or fetched by id and parsed, and sends the
 * player's own. Both ways go through Open, which starts a visit and covers the list with the
 * loading panel, and then ShowPost, which schedules the list's fetch and prepares the drawer. The
 * drawer hands a finished comment to PostComment, whose success adds a row to the list. Delayed
 * work and the service's success answers keep a copy of visit_ and do nothing once it has moved
 * on.
 */
#include "social/post/PostCommentsPanelManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/services/GetSocialManager.h"
#include "core/services/Global.h"
#include "core/singletons/WaitAndExecute.h"
#include "core/time/ServerTimeManager.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "minigames/contracts/FoodGameResult.h"
#include "minigames/contracts/MemeCatalogue.h"
#include "minigames/contracts/TravelCatalogue.h"
#include "platform/socialservice/SocialService.h"
#include "platform/views/Views.h"
#include "posting/queue/PostQueueManager.h"
#include "posting/records/DressupPostData.h"
#include "posting/records/FoodPostData.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/popups/MessagePopupManager.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;
constexpr const char* Category = "MainMenu";
constexpr const char* BottomBar = "BottomPanel";
constexpr int SuggestionCount = 4;

void ShowPanel(PanelType panel) {
    if (VLNavigationSystem* navigation = VLNavigationSystem::Instance()) navigation->ShowPanel(panel);
}

bool Blank(const std::string& text) {
    // An empty text counts as blank too, as all_of holds for no elements. The unsigned char
    // matters because isspace is undefined for most negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void PostCommentsPanelManager::OnEnable() {
    if (scrollViewAdapter) {
        // The event's value is not looked at: whatever it says, the loading panel goes and the
        // list becomes visible.
        loaded_ = scrollViewAdapter->OnCommentsLoaded.Subscribe([this](bool) {
            if (loadingPanel) loadingPanel->SetActive(false);
            if (scrollViewCanvasGroup) scrollViewCanvasGroup->SetAlpha(1.0f);
        });
    }
}

void PostCommentsPanelManager::OnDisable() {
    loaded_ = {};
    ++visit_;  // left: what the visit scheduled no longer runs
}

// The visit is raised first, so work scheduled for the former post is already stale when the panel
// changes. The list stays transparent until OnCommentsLoaded, and setting _post is left to the
// callers.
void PostCommentsPanelManager::Open(const std::string& postId, bool backToFeed) {
    ++visit_;
    _postId = postId;
    _goBackToFeed = backToFeed;
    if (scrollViewCanvasGroup) scrollViewCanvasGroup->SetAlpha(0.0f);
    if (loadingPanel) loadingPanel->SetActive(true);
    ShowPanel(PanelType::PostCommentsPanel);
    platform::Views::Current().Hide(Category, BottomBar);
}

void PostCommentsPanelManager::LoadPostComments(const std::string& postId, const UserPost& post,
                                                bool showCommentsDrawer) {
    _post = post;
    Open(postId, false);
    ShowPost(showCommentsDrawer);
}

void PostCommentsPanelManager::LoadPostComments(const std::string& postId, bool showCommentsDrawer) {
    Open(postId, true);
    platform::SocialService* service = GetSocialManager::Instance().Service();
    // Taken after Open, which raises visit_; an earlier copy would never match and the answer
    // would be dropped.
    const std::uint64_t visit = visit_;
    auto failed = [postId](const std::string&) { engine::Log::Debug("Unable to load activity from id: " + postId); };
    if (!service) return failed({});
    // Until the answer arrives _post still holds the former post, so ShowPost has to wait for it.
    service->GetActivity(
        postId,
        engine::Guard(*this,
                      [this, visit, showCommentsDrawer, postId](const platform::Activity& activity) {
                          if (visit != visit_) return;  // another post was opened, or the panel left
                          auto post = UserPost::FromJsonText(activity.text);
                          if (!post) {
                              engine::Log::Warning("Post " + postId + " is not shown: " + post.Error());
                              return;
                          }
                          _post = std::move(*post);
                          ShowPost(showCommentsDrawer);
                      }),
        failed);
}

void PostCommentsPanelManager::ShowPost(bool showCommentsDrawer) {
    const std::uint64_t visit = visit_;
    auto& later = WaitAndExecute::Instance();
    // _postId is read when the delay ends, not now; the visit check ensures that it still names
    // the same post. The list receives a pointer into the panel's own _post, whose comments are
    // overwritten when another post is loaded.
    later.ExecuteAfterDelay(ListDelay, engine::Guard(*this, [this, visit] {
        if (visit == visit_ && scrollViewAdapter) scrollViewAdapter->FetchPostComments(_postId, &_post.comments);
    }));
    if (commentBoxAvatar && !Global::UserAvatar.empty()) commentBoxAvatar->SetArtFile(Global::UserAvatar);
    SetupDrawer();
    // Both delays count from this call, so the drawer, at 0.6 s, opens about 0.3 s after the
    // list's fetch, with the suggestions SetupDrawer has already put in.
    if (showCommentsDrawer) {
        later.ExecuteAfterDelay(DrawerDelay, engine::Guard(*this, [this, visit] {
            if (visit == visit_ && IsLive()) ShowCommentsDrawer();
        }));
    }
}

// Runs on opening and again after each comment posted in the same visit, so the drawer gets newly
// generated suggestions each time.
void PostCommentsPanelManager::SetupDrawer() {
    if (!commentDrawerManager) return;
    commentDrawerManager->SetupCommentDrawer(
        GenerateComments(_post),
        engine::Guard(*this, [this](const std::string& comment, const std::vector<TaggedUser>& tagged) {
            PostComment(comment, tagged);
        }),
        false);
}

void PostCommentsPanelManager::ShowCommentsDrawer() {
    if (commentDrawerManager) {
        commentDrawerManager->ActivateCommentPanel(CommentsDrawerPanelManager::COMMENTS_DRAWER_PANEL_TYPE::COMMENTS);
    }
    platform::Views::Current().Show(Category, CommentsDrawerPanelManager::ViewName);
}

void PostCommentsPanelManager::BackButtonPressed() {
    // Open hid the bottom bar; it is brought back here only on the way to the feed.
    if (_goBackToFeed) {
        platform::Views::Current().Show(Category, BottomBar);
        ShowPanel(PanelType::UserFeedPanel);
    } else {
        ShowPanel(PanelType::FeedSinglePostPanel);
    }
}

std::vector<std::string> PostCommentsPanelManager::GenerateComments(const UserPost& post) const {
    const PostQueueManager& queue = PostQueueManager::Instance();
    const auto& memeData = queue.memeData;
    const auto& travelData = queue.travelData;
    const auto& foodGameData = queue.foodGameData;
    std::vector<std::string> comments;
    switch (post.type) {
        case UserPostType::dressup:
            // Parsing serves only as a test that the post's data can be read; the values in it do
            // not affect which comments are asked for.
            if (commentsPlayerData && DressupPostData::FromJsonText(post.postData)) {
                comments = commentsPlayerData->GetComments(DressQuality::Positive, VLPlayerData::gender(), 0, false);
            }
            break;
        case UserPostType::meme:
            if (memeData) comments = memeData->GetMemeComments(SuggestionCount);
            break;
        case UserPostType::travel:
            if (travelData) comments = travelData->GetComments(SuggestionCount);
            break;
        case UserPostType::food:
            if (foodGameData) {
                auto meal = FoodPostData::FromJsonText(post.postData);
                if (meal) comments = foodGameData->GenerateComments(SuggestionCount, *meal);
            }
            break;
    }
    // Catches each case above that yielded nothing: a missing source, unreadable data or a source
    // that returned no comments.
    if (comments.empty()) comments.assign(FixedSuggestions.begin(), FixedSuggestions.end());
    return comments;
}

void PostCommentsPanelManager::PostComment(const std::string& comment, const std::vector<TaggedUser>& taggedUsers) {
    if (Blank(comment)) return;
    UserComment record;
    record.by = GetSocialManager::Instance().User().displayName;
    record.commentId = 0;
    record.verified = playerData && playerData->IsVerified();
    record.tagged_people = taggedUsers;  // the drawer's own list is emptied by its next setup
    record.commentText = comment;
    record.commentTime = ServerTimeManager::Instance().GetTimestamp();
    const std::uint64_t visit = visit_;
    const std::string avatarId = std::to_string(playerData ? playerData->AvatarNumber() : 0);
    // The record is copied into the success answer so that the new row shows exactly what was
    // sent, while its id comes from the activity the service returns. The failure answer has no
    // visit check, so its toast can appear when another post is already open.
    GetSocialManager::Instance().CommentOnPost(
        _postId, record,
        engine::Guard(*this,
                      [this, visit, record, avatarId](const platform::Activity& activity) {
                          if (visit != visit_) return;  // posted, but the panel shows another post now
                          SetupDrawer();
                          if (scrollViewAdapter) scrollViewAdapter->AppendNewComment(record, avatarId, activity.id);
                      }),
        engine::Guard(*this, [this](const std::string&) { ShowFailure(); }));
}

void PostCommentsPanelManager::ShowFailure() const {
    // Without a popup manager in the scene the failure passes without a message.
    if (auto* toast = engine::Engine::Current().FindObjectOfType<MessagePopupManager>(true)) {
        toast->ShowPopup(MessagePopupType::Warning, FailedHead, FailedBody, FailedToastSeconds);
    }
}

}  // namespace vellora
