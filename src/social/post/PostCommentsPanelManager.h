#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "posting/comments/VLCommentsPlayerData.h"
#include "posting/records/TaggedUser.h"
#include "posting/records/UserPost.h"
#include "social/drawer/CommentsDrawerPanelManager.h"
#include "social/post/UserCommentScrollViewAdapter.h"

namespace vellora {

// The comments of one post (panel "PostCommentsPanel"): the list, and the comment drawer with four suggested
// comments fitting the post, from which the player comments, tagging friends. A new comment shows on top.
class PostCommentsPanelManager : public engine::Component {
public:
    static constexpr float ListDelay = 0.3f;
    static constexpr float DrawerDelay = 0.6f;
    static constexpr const char* FailedHead = "Comment Failed!";
    static constexpr const char* FailedBody = "Your comment was not posted. Please try again";
    static constexpr float FailedToastSeconds = 3.0f;
    static inline const std::array<std::string, 4> FixedSuggestions{"Awesome!", "Good Post! Keep it up.", "Nice One.",
                                                                    "Ehh! Could be better"};

    engine::Ref<UserCommentScrollViewAdapter> scrollViewAdapter;
    engine::Ref<engine::Image> commentBoxAvatar;
    engine::Ref<VLCommentsPlayerData> commentsPlayerData;
    VLPlayerData* playerData = nullptr;
    engine::Ref<CommentsDrawerPanelManager> commentDrawerManager;
    engine::Ref<engine::Node> loadingPanel;
    engine::Ref<engine::CanvasGroup> scrollViewCanvasGroup;

    // Opens the comments of a post at hand; back returns to the single post.
    void LoadPostComments(const std::string& postId, const UserPost& post, bool showCommentsDrawer);
    // Opens the comments of a post known by id; back returns to the feed.
    void LoadPostComments(const std::string& postId, bool showCommentsDrawer);
    void BackButtonPressed();
    void ShowCommentsDrawer();
    // The drawer's completion: sends the comment; on success it shows on top.
    void PostComment(const std::string& comment, const std::vector<TaggedUser>& taggedUsers);
    // Four comments fitting `post`: the dress-up fan comments, or those of the game's content the queue draws a
    // post's comments from; the four fixed ones when that is missing or the post's data unreadable.
    std::vector<std::string> GenerateComments(const UserPost& post) const;

    const std::string& PostId() const { return _postId; }
    bool GoesBackToFeed() const { return _goBackToFeed; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Open(const std::string& postId, bool backToFeed);
    void ShowPost(bool showCommentsDrawer);
    void SetupDrawer();
    void ShowFailure() const;

    std::string _postId;
    UserPost _post;
    bool _goBackToFeed = false;
    // Each opening is a new visit: what a visit scheduled does nothing in a later one, or once the panel is left.
    std::uint64_t visit_ = 0;
    engine::Subscription loaded_;
};

}  // namespace vellora
