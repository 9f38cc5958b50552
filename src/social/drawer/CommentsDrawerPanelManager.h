#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "platform/socialservice/SocialTypes.h"
#include "posting/records/TaggedUser.h"
#include "shell/widgets/SingleButtonSelector.h"
#include "social/drawer/TagListUserProfileController.h"
#include "social/drawer/TagManager.h"
#include "social/drawer/TaggedPlayerBadgeController.h"

namespace engine {
class Node;
}

namespace vellora {

// The bottom drawer (view "AddCommentPanel") in which the player picks one of a few prewritten texts (a caption
// or a comment) and tags friends. Its comment panel offers the texts, previews the one chosen and completes
// the choice; its tag panel lists the player's friends as chips and the tagged users as badges, up to the
// allowance of the kind of tag. Each setup starts a fresh choice: no text chosen, nobody tagged.
//
// The completions receive the drawer's own list of tagged users, the same list each time, which the next setup
// empties: a caller that keeps the tags copies them.
class CommentsDrawerPanelManager : public engine::Component {
public:
    enum class COMMENTS_DRAWER_PANEL_TYPE : std::int32_t { DESCRIPTION = 0, COMMENTS = 1, TAG = 2 };

    using CommentCompletion = std::function<void(const std::string&, const std::vector<TaggedUser>&)>;
    using TagCompletion = std::function<void(const std::vector<TaggedUser>&)>;

    static constexpr const char* Category = "MainMenu";
    static constexpr const char* ViewName = "AddCommentPanel";
    static constexpr const char* OverlayViewName = "OverlayBackgroundPanel";
    static constexpr const char* NoChoiceText = "Select A Comment / Description";

    engine::Ref<SingleButtonSelector> buttonSelector;
    engine::Ref<engine::Button> backgroundOverlayButton;
    engine::Ref<engine::Node> commentsNatureParent;
    engine::Ref<engine::Node> topFieldsParent;
    // The option texts; option i is the text on the i-th button of the selector.
    std::vector<engine::Ref<engine::Text>> commentTexts;
    engine::Color textSelectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color textDeselectedColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Node> CommentPanel;
    engine::Ref<engine::Text> selectedCommentPreviewText;
    engine::Ref<engine::Button> commentCompleteButton;
    engine::Ref<engine::Button> tagCompleteButton;
    // Hidden templates the badges and chips are copied from.
    engine::Ref<TaggedPlayerBadgeController> badgeTemplate;
    engine::Ref<TagListUserProfileController> friendTemplate;
    engine::Ref<engine::Node> taggedUserHolder;
    engine::Ref<engine::Node> suggestedFriendsHolder;
    engine::Ref<engine::Node> TagPanel;
    engine::Ref<engine::Button> toggleToTagButton;
    engine::Ref<engine::Node> noFriendsPanel;

    COMMENTS_DRAWER_PANEL_TYPE currentCommentDrawerType = COMMENTS_DRAWER_PANEL_TYPE::COMMENTS;
    std::function<void(int)> OnSelected;
    std::vector<TaggedUser> taggedUsers;
    TagCompletion TagCompleteFunction;
    std::vector<std::string> taggedUserIds;
    TagManager::TagType currentTagType = TagManager::TagType::comment;
    std::string currentComment;
    CommentCompletion commentCompletionFunction;

    // Resets the drawer for a new choice among `comments` (texts beyond the option slots are dropped, logged;
    // unused slots are hidden). Completing calls `onCompleteAction` with the text and the tagged users.
    void SetupCommentDrawer(const std::vector<std::string>& comments, CommentCompletion onCompleteAction,
                            bool hideTagButton);
    // Shows the comment panel and hides the tag panel.
    void ActivateCommentPanel(COMMENTS_DRAWER_PANEL_TYPE forType);
    // Resets the tagging and shows the tag panel; its complete button calls `onCompleteAction` once per press.
    void SetupTagDrawer(TagCompletion onCompleteAction, TagManager::TagType tagType);

    void OnOptionSelected(int id);
    void OnCommentSelected(int id);
    void OnCommentCompletion();
    void TogglePanels(bool setTagActive);
    void OnTaggingCompleteButtonClick();

    // Tags `user` unless already tagged or the allowance of the current kind is used up.
    bool TagUser(const platform::SocialUser& user);
    // Takes the tag of `id` off; false when it is not tagged.
    bool RemoveTag(const std::string& id);
    // Asks the social service for the player's friends (a frame later) and lists the untagged ones as chips.
    void LoadFriendList();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnProfileClick(const platform::SocialUser& user, engine::Ref<TagListUserProfileController> chip);
    void OnTagCancelClick(const std::string& id, engine::Ref<TaggedPlayerBadgeController> badge);
    void ShowFriends(const std::vector<platform::SocialUser>& friends);
    void ClearBadges();
    void ClearChips();
    void HideView();
    engine::Routine LoadFriends(std::uint64_t request);

    // The number of the newest friends request: only its answer may rebuild the chips.
    std::uint64_t friendsRequest_ = 0;
};

}  // namespace vellora
