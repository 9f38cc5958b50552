#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/socialservice/SocialTypes.h"
#include "posting/records/UserPost.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/feed/PostCardManager.h"
#include "social/post/FeedCommentManager.h"
#include "social/post/PostCommentsPanelManager.h"

namespace vellora {

// The single post (panel "FeedSinglePostPanel"): one post's card with the post's own comments, and the ways to
// its comment list. While the post loads, a cover hides it; back leads to the panel it was opened from.
class FeedPostManager : public engine::Component {
public:
    using PanelType = VLNavigationSystem::PanelType;
    static constexpr float CoverSeconds = 1.0f;

    // The screen of the main menu, from its making on (its panel may not have shown yet); null while there is none.
    static FeedPostManager* Instance() { return instance_.Get(); }

    FeedPostManager() { instance_ = this; }

    engine::Ref<PostCardManager> postCardManager;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> commentOnPostButton;
    engine::Ref<engine::Button> commentIconButton;
    engine::Ref<engine::Text> commentsCountText;
    engine::Ref<engine::Node> loadingScreen;
    engine::Ref<engine::CanvasGroup> postBody;
    engine::Ref<PostCommentsPanelManager> postCommentsPanelManager;
    std::vector<engine::Ref<FeedCommentManager>> postCommentHolders;

    // Shows a loaded post activity; back leads to `parentView`.
    void SetupPost(const platform::Activity& activity, PanelType parentView);
    // Loads the activity `activityId` first.
    void SetupPost(const std::string& activityId, PanelType parentView);
    // The comment list of the post shown, with the drawer open or not.
    void CommentOnPost(bool openCommentsDrawer);
    // The comment list of a post known by id, with the drawer open or not.
    void CommentOnPost(const std::string& id, bool openCommentsDrawer);

    const std::string& PostId() const { return postId; }
    int CommentsCount() const { return _commentsCount; }
    bool LoadingActive() const { return _loadingActive; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowPanelWithLoading();
    void ShowPost(const platform::Activity& activity, int reactions);
    void ShowCommentsCount(int serviceComments);
    void RefreshPostStats();
    void Back();
    engine::Routine HideCover();

    std::string postId;
    UserPost userPost;
    int _commentsCount = 0;
    bool _loadingActive = false;
    PanelType _parentView = PanelType::UserFeedPanel;
    engine::RoutineHandle hider_ = 0;
    // Each post opened is a new request; answers of an earlier one are dropped.
    std::uint64_t request_ = 0;

    static inline engine::Ref<FeedPostManager> instance_;
};

}  // namespace vellora
