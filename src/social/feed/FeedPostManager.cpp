/*
 * Shows a single post behind a cover and lifts the cover once the card, comment rows and count are
 * filled. A post arrives whole or by id; the id form fetches the activity and continues through
 * the whole form, which asks for the reactions and ends in ShowPost. Every setup takes a new
 * number from request_, and Back raises it too, so an answer with an older number is dropped.
 * _loadingActive marks a load from the moment the cover goes up until it is lifted, Back is
 * pressed or the screen is disabled.
 */
#include "social/feed/FeedPostManager.h"

#include <utility>

#include "core/services/GetSocialManager.h"
#include "core/util/LargeNumberHelper.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/socialservice/SocialService.h"
#include "platform/views/Views.h"
#include "social/feed/FeedPostReader.h"

namespace vellora {

namespace {

void ShowPanel(VLNavigationSystem::PanelType panel) {
    if (VLNavigationSystem* navigation = VLNavigationSystem::Instance()) navigation->ShowPanel(panel);
}

}  // namespace

void FeedPostManager::Awake() {
    if (backButton) {
        backButton->onClick.RemoveAllListeners();
        backButton->onClick.AddListener(engine::Guard(*this, [this] { Back(); }));
    }
}

void FeedPostManager::OnDestroy() {
    // Only the registered instance clears the reference, so destroying another one leaves it in
    // place.
    if (instance_.Get() == this) instance_ = nullptr;
}

void FeedPostManager::OnEnable() {
    // During a load postId may still name the previous post, and ShowPost will set the count
    // anyway.
    if (!_loadingActive) RefreshPostStats();
}

void FeedPostManager::OnDisable() {
    // Left while loading: the hider stopped with the screen, so the next post starts a load of its own.
    hider_ = 0;
    _loadingActive = false;
}

void FeedPostManager::ShowPanelWithLoading() {
    // Back leaves the cover up for the next post, so whether a load is under way is what counts here.
    if (_loadingActive) return;
    if (postBody) postBody->SetAlpha(0.0f);
    if (loadingScreen) loadingScreen->SetActive(true);
    // Set before the panel is shown, so that an OnEnable caused by showing it sees the load and
    // skips the refresh.
    _loadingActive = true;
    ShowPanel(PanelType::FeedSinglePostPanel);
}

void FeedPostManager::SetupPost(const platform::Activity& activity, PanelType parentView) {
    const std::uint64_t request = ++request_;
    ShowPanelWithLoading();
    _parentView = parentView;
    platform::SocialService* service = GetSocialManager::Instance().Service();
    if (!service) return ShowPost(activity, 0);
    // The likes count the reactions of everyone; a count the service cannot give counts as none.
    service->GetReactionsCount(
        activity.id,
        engine::Guard(*this, [this, request, activity](const int& reactions) {
            if (request == request_) ShowPost(activity, reactions);
        }),
        engine::Guard(*this, [this, request, activity](const std::string&) {
            if (request == request_) ShowPost(activity, 0);
        }));
}

void FeedPostManager::SetupPost(const std::string& activityId, PanelType parentView) {
    const std::uint64_t request = ++request_;
    ShowPanelWithLoading();
    _parentView = parentView;
    auto failed = [activityId](const std::string&) {
        engine::Log::Debug("Unable to load activity from id: " + activityId);
    };
    platform::SocialService* service = GetSocialManager::Instance().Service();
    // Without a service, as after a failed fetch, the cover stays up and the player leaves with
    // Back.
    if (!service) return failed({});
    service->GetActivity(activityId,
                         engine::Guard(*this,
                                       [this, request, parentView](const platform::Activity& activity) {
                                           // The call takes a number of its own: if this request
                                           // was 5, the reactions are awaited under 6. The cover
                                           // is already up, so it is not raised twice.
                                           if (request == request_) SetupPost(activity, parentView);
                                       }),
                         failed);
}

void FeedPostManager::ShowPost(const platform::Activity& activity, int reactions) {
    // A post the card cannot show keeps the cover up; back still leads away.
    if (!postCardManager || !postCardManager->CreatePost(activity, reactions)) return;
    // The record is read before anything is stored, so userPost and postId change together or not
    // at all.
    auto record = FeedPostReader::Record(activity);
    if (!record) return;
    userPost = std::move(*record);
    postId = activity.id;

    if (commentOnPostButton) {
        commentOnPostButton->onClick.RemoveAllListeners();
        // The two buttons open the same comments panel and differ only in the flag that asks for
        // the comments drawer.
        commentOnPostButton->onClick.AddListener(engine::Guard(*this, [this] { CommentOnPost(true); }));
    }
    if (commentIconButton) {
        commentIconButton->onClick.RemoveAllListeners();
        commentIconButton->onClick.AddListener(engine::Guard(*this, [this] { CommentOnPost(false); }));
    }
    // Must follow the assignment of userPost, whose comments are part of the total.
    ShowCommentsCount(activity.commentsCount);

    // One row per comment the post holds; rows beyond them stay hidden.
    for (std::size_t i = 0; i < postCommentHolders.size(); ++i) {
        FeedCommentManager* row = postCommentHolders[i].Get();
        if (!row) continue;
        // With three rows and two comments, rows 0 and 1 are filled and row 2 is hidden. With five
        // comments the last two get no row but still count in the total.
        const bool shown = i < userPost.comments.size();
        row->GetNode().SetActive(shown);
        if (shown) row->CreateComment(userPost.comments[i]);
    }

    // A hider left from an earlier post would lift the cover too soon for this one, so the wait
    // starts over.
    if (hider_ != 0) StopRoutine(hider_);
    hider_ = StartRoutine(HideCover());
}

void FeedPostManager::ShowCommentsCount(int serviceComments) {
    // The total adds the service's count to the comments held in the post itself: 4 and 2 give 6.
    // A negative service count is taken as 0, so -1 and 2 give 2.
    _commentsCount = (serviceComments < 0 ? 0 : serviceComments) + static_cast<int>(userPost.comments.size());
    if (commentsCountText) {
        commentsCountText->SetText(LargeNumberHelper::LargeNumberShortner(static_cast<std::uint64_t>(_commentsCount)));
    }
}

engine::Routine FeedPostManager::HideCover() {
    co_await engine::WaitForSeconds{CoverSeconds};
    if (postBody) postBody->SetAlpha(1.0f);
    if (loadingScreen) loadingScreen->SetActive(false);
    hider_ = 0;
    _loadingActive = false;
}

void FeedPostManager::Back() {
    if (loadingScreen) loadingScreen->SetActive(true);
    if (postBody) postBody->SetAlpha(0.0f);
    _loadingActive = false;
    ++request_;  // an answer still on its way no longer shows
    platform::Views::Current().Show("MainMenu", "BottomPanel");
    ShowPanel(_parentView);
}

void FeedPostManager::RefreshPostStats() {
    platform::SocialService* service = GetSocialManager::Instance().Service();
    if (!service || postId.empty()) return;
    // The id is copied so that the answer can be matched against the post shown by then; an answer
    // for an earlier post is dropped. A failed request leaves the count as it was.
    const std::string id = postId;
    service->GetActivity(id,
                         engine::Guard(*this,
                                       [this, id](const platform::Activity& activity) {
                                           if (id == postId) ShowCommentsCount(activity.commentsCount);
                                       }),
                         {});
}

void FeedPostManager::CommentOnPost(bool openCommentsDrawer) {
    if (postCommentsPanelManager && !postId.empty()) {
        // The record already read goes along with the id; the overload below has only an id to
        // pass on.
        postCommentsPanelManager->LoadPostComments(postId, userPost, openCommentsDrawer);
    }
}

void FeedPostManager::CommentOnPost(const std::string& id, bool openCommentsDrawer) {
    if (postCommentsPanelManager && !id.empty()) postCommentsPanelManager->LoadPostComments(id, openCommentsDrawer);
}

}  // namespace vellora
