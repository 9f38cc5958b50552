/*
 * Runs a drawer with two panels, one for picking a ready text and one for tagging friends.
 * SetupCommentDrawer and SetupTagDrawer clear earlier state and store the caller's completion
 * callback. A press in the selector passes through OnOptionSelected and OnSelected to
 * OnCommentSelected, and the complete button hands the text and tags to the caller and hides the
 * view. For tagging, LoadFriends fetches the friends, ShowFriends makes a chip for each untagged
 * one, and a chip click moves that user into taggedUsers and taggedUserIds, which must stay in
 * step. Tagging and untagging both reload the list.
 */
#include "social/drawer/CommentsDrawerPanelManager.h"

#include <algorithm>
#include <utility>

#include "core/events/EventManager.h"
#include "core/services/GetSocialManager.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/socialservice/SocialService.h"
#include "platform/views/Views.h"

namespace vellora {

namespace {

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

// Empties the holder but keeps the holder itself, so it can be filled again.
void DestroyChildren(const engine::Ref<engine::Node>& holder) {
    if (!holder) return;
    for (const auto& child : holder->Children()) engine::Engine::Current().Destroy(*child);
}

void ShowOverlay(bool shown) {
    platform::Views& views = platform::Views::Current();
    const char* category = CommentsDrawerPanelManager::Category;
    const char* overlay = CommentsDrawerPanelManager::OverlayViewName;
    // Does nothing where no overlay view is found under this name, so the drawer also works
    // without one.
    if (!views.Find(category, overlay)) return;
    if (shown) {
        views.Show(category, overlay, true);
    } else {
        views.Hide(category, overlay, true);
    }
}

// A copy of the hidden template `original` under `holder`, shown.
template <class T>
T* Copy(const engine::Ref<T>& original, const engine::Ref<engine::Node>& holder) {
    // Returns null when the template or the holder is unset; callers must check before using the
    // copy.
    if (!original || !holder) return nullptr;
    engine::Node& copy = engine::Engine::Current().Instantiate(original->GetNode(), *holder);
    // The template is hidden, so its copy has to be activated explicitly.
    copy.SetActive(true);
    return copy.GetComponent<T>();
}

}  // namespace

void CommentsDrawerPanelManager::Awake() {
    // These three buttons are wired once here, while tagCompleteButton is wired in SetupTagDrawer.
    if (backgroundOverlayButton) {
        backgroundOverlayButton->onClick.AddListener(engine::Guard(*this, [this] { HideView(); }));
    }
    if (commentCompleteButton) {
        commentCompleteButton->onClick.AddListener(engine::Guard(*this, [this] { OnCommentCompletion(); }));
    }
    if (toggleToTagButton) {
        toggleToTagButton->onClick.AddListener(engine::Guard(*this, [this] { TogglePanels(true); }));
    }
}

void CommentsDrawerPanelManager::OnEnable() {
    ShowOverlay(true);
    // Any other drawer type opens without asking for friends.
    if (currentCommentDrawerType == COMMENTS_DRAWER_PANEL_TYPE::COMMENTS ||
        currentCommentDrawerType == COMMENTS_DRAWER_PANEL_TYPE::TAG) {
        LoadFriendList();
    }
}

void CommentsDrawerPanelManager::OnDisable() { ShowOverlay(false); }

void CommentsDrawerPanelManager::SetupCommentDrawer(const std::vector<std::string>& comments,
                                                    CommentCompletion onCompleteAction, bool hideTagButton) {
    for (const auto& text : commentTexts) {
        if (text) text->SetColor(textDeselectedColor);
    }
    if (buttonSelector) buttonSelector->DeselectAll();

    // With no current comment, OnCommentCompletion does nothing until an option is picked.
    currentComment.clear();
    currentCommentDrawerType = COMMENTS_DRAWER_PANEL_TYPE::COMMENTS;
    // Both lists are cleared together: taggedUserIds answers who is tagged and taggedUsers is what
    // the callbacks receive.
    taggedUsers.clear();
    taggedUserIds.clear();
    ClearChips();
    ClearBadges();

    // Makes TagUser apply the comment allowance, not the post one.
    currentTagType = TagManager::TagType::comment;
    if (selectedCommentPreviewText) selectedCommentPreviewText->SetText(NoChoiceText);
    if (toggleToTagButton) toggleToTagButton->GetNode().SetActive(!hideTagButton);

    OnSelected = [this](int id) { OnCommentSelected(id); };
    commentCompletionFunction = std::move(onCompleteAction);
    // Assigned on every setup, replacing the selector's earlier handler. OnOptionSelected
    // recolours the texts first and then calls OnSelected.
    if (buttonSelector) buttonSelector->OnSelectionChanged = engine::Guard(*this, [this](int id) { OnOptionSelected(id); });

    SetActive(commentsNatureParent, false);
    SetActive(topFieldsParent, true);

    // With 5 slots and 7 texts, the first 5 are offered and the last 2 dropped; the error is
    // logged and setup goes on.
    if (comments.size() > commentTexts.size()) {
        engine::Log::Error("The drawer has " + std::to_string(commentTexts.size()) + " option slots for " +
                           std::to_string(comments.size()) + " texts; the rest are not offered");
    }
    // A slot without a text of this choice is hidden, so no text of an earlier choice can be picked.
    for (std::size_t i = 0; i < commentTexts.size(); ++i) {
        const bool offered = i < comments.size();
        if (engine::Text* text = commentTexts[i].Get()) {
            text->SetText(offered ? comments[i] : std::string());
        }
        if (buttonSelector && i < buttonSelector->buttonItems.size()) {
            // Hides the button's whole node, matched to the text by index, so buttonItems and
            // commentTexts must be in the same order.
            if (engine::Component* option = buttonSelector->buttonItems[i].Get()) option->GetNode().SetActive(offered);
        }
    }
}

void CommentsDrawerPanelManager::ActivateCommentPanel(COMMENTS_DRAWER_PANEL_TYPE forType) {
    SetActive(CommentPanel, true);
    SetActive(TagPanel, false);
    // Overrides the type set by SetupCommentDrawer, so a caller that wants another type has to
    // call this afterwards.
    currentCommentDrawerType = forType;
}

void CommentsDrawerPanelManager::SetupTagDrawer(TagCompletion onCompleteAction, TagManager::TagType tagType) {
    TagCompleteFunction = std::move(onCompleteAction);
    taggedUsers.clear();
    taggedUserIds.clear();
    ClearBadges();
    currentTagType = tagType;
    ClearChips();
    SetActive(CommentPanel, false);
    SetActive(TagPanel, true);
    if (tagCompleteButton) {
        // Setup can run many times on the same button; without this, one press would run the
        // completion once per setup.
        tagCompleteButton->onClick.RemoveAllListeners();
        tagCompleteButton->onClick.AddListener(engine::Guard(*this, [this] { OnTaggingCompleteButtonClick(); }));
    }
    currentCommentDrawerType = COMMENTS_DRAWER_PANEL_TYPE::TAG;
    // The drawer may have been shown while it offered texts, when no friends were asked for.
    LoadFriendList();
}

void CommentsDrawerPanelManager::OnOptionSelected(int id) {
    for (std::size_t i = 0; i < commentTexts.size(); ++i) {
        if (engine::Text* text = commentTexts[i].Get()) {
            text->SetColor(static_cast<int>(i) == id ? textSelectedColor : textDeselectedColor);
        }
    }
    if (OnSelected) OnSelected(id);
}

void CommentsDrawerPanelManager::OnCommentSelected(int id) {
    // The id comes from the selector, whose list may be longer than commentTexts; an id without a
    // text leaves the current choice unchanged.
    if (id < 0 || static_cast<std::size_t>(id) >= commentTexts.size() || !commentTexts[id]) return;
    // Takes the text from the slot itself, so what is sent is what the option shows.
    currentComment = commentTexts[id]->GetText();
    if (selectedCommentPreviewText) selectedCommentPreviewText->SetText(currentComment);
}

void CommentsDrawerPanelManager::OnCommentCompletion() {
    // Pressing complete without a choice leaves the drawer open and calls nothing.
    if (currentComment.empty()) return;
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(EVENTS::ON_CAPTION_SELECTED);
    // Runs before HideView, and passes the tags as they stand, possibly none.
    if (commentCompletionFunction) commentCompletionFunction(currentComment, taggedUsers);
    HideView();
}

void CommentsDrawerPanelManager::TogglePanels(bool setTagActive) {
    // Hides the drawer and then switches the panels; showing it again is left to others.
    HideView();
    SetActive(CommentPanel, !setTagActive);
    SetActive(TagPanel, setTagActive);
}

void CommentsDrawerPanelManager::OnTaggingCompleteButtonClick() {
    // An empty tag list is reported too, so the caller can tell that tagging ended with nobody.
    if (TagCompleteFunction) TagCompleteFunction(taggedUsers);
    HideView();
}

void CommentsDrawerPanelManager::HideView() { platform::Views::Current().Hide(Category, ViewName); }

void CommentsDrawerPanelManager::LoadFriendList() {
    if (!IsLive()) return;
    // Every request takes a new number, which makes all earlier ones stale. If request 4 is still
    // waiting when a tag starts request 5, the answer to 4 no longer matches and is dropped.
    StartRoutine(LoadFriends(++friendsRequest_));
}

engine::Routine CommentsDrawerPanelManager::LoadFriends(std::uint64_t request) {
    co_await engine::NextFrame{};
    // Looked up after the frame's wait, so it is the service present when the request is made.
    platform::SocialService* service = GetSocialManager::Instance().Service();
    if (!service) {
        engine::Log::Debug("Failed to get list of friends, error: no social service");
        co_return;
    }
    service->GetFriends(
        platform::PageRequest{},
        engine::Guard(*this,
                      [this, request](const platform::Page<platform::SocialUser>& page) {
                          // Tagging and untagging each ask again; only the newest answer shows.
                          if (request == friendsRequest_) ShowFriends(page.entries);
                      }),
        [](const std::string& message) { engine::Log::Debug("Failed to get list of friends, error: " + message); });
}

void CommentsDrawerPanelManager::ShowFriends(const std::vector<platform::SocialUser>& friends) {
    if (friends.empty()) {
        // Covers a user with no friends at all. When friends exist but all are tagged, this panel
        // stays hidden and the chip list is simply empty.
        SetActive(noFriendsPanel, true);
        SetActive(suggestedFriendsHolder, false);
        engine::Log::Debug("User has no friends :(");
        return;
    }
    SetActive(noFriendsPanel, false);
    SetActive(suggestedFriendsHolder, true);
    // Cleared when the answer arrives, so the old chips stay in view while a request is under way.
    ClearChips();
    for (const platform::SocialUser& user : friends) {
        if (std::find(taggedUserIds.begin(), taggedUserIds.end(), user.id) != taggedUserIds.end()) continue;
        TagListUserProfileController* chip = Copy(friendTemplate, suggestedFriendsHolder);
        // A copy that fails for want of a template or holder would fail for every other friend
        // too, so the loop ends.
        if (!chip) return;
        engine::Ref<TagListUserProfileController> handle(chip);
        // The callback keeps its own copy of the user, since the page's entries need not outlive
        // this call, and a handle to the chip so that the click can remove it.
        chip->Init(user, engine::Guard(*this, [this, user, handle] { OnProfileClick(user, handle); }), false);
    }
}

void CommentsDrawerPanelManager::OnProfileClick(const platform::SocialUser& user,
                                                engine::Ref<TagListUserProfileController> chip) {
    // A refused tag, already present or over the allowance, leaves the chip in place and asks for
    // nothing.
    if (!TagUser(user)) return;
    // Removes the chip at once; the reload then rebuilds the list without this user.
    if (chip) engine::Engine::Current().Destroy(chip->GetNode());
    LoadFriendList();
}

bool CommentsDrawerPanelManager::TagUser(const platform::SocialUser& user) {
    // Stops a second click on the same friend from adding a duplicate tag or badge.
    if (std::find(taggedUserIds.begin(), taggedUserIds.end(), user.id) != taggedUserIds.end()) return false;
    const std::int32_t allowance = currentTagType == TagManager::TagType::comment ? TagManager::currentCommentTagCount()
                                                                                   : TagManager::currentPostTagCount();
    // With an allowance of 3, a third tag is accepted at size 2 and a fourth refused at size 3.
    // Zero or less refuses every tag.
    if (static_cast<std::int64_t>(taggedUsers.size()) >= allowance) return false;
    taggedUsers.push_back(TaggedUser{user.displayName, user.id});
    taggedUserIds.push_back(user.id);
    // The tag is recorded even when no badge can be made; the badge is just its display.
    if (TaggedPlayerBadgeController* badge = Copy(badgeTemplate, taggedUserHolder)) {
        engine::Ref<TaggedPlayerBadgeController> handle(badge);
        const std::string id = user.id;
        badge->Init(user.displayName, id, engine::Guard(*this, [this, id, handle] { OnTagCancelClick(id, handle); }),
                    false);
    }
    return true;
}

void CommentsDrawerPanelManager::OnTagCancelClick(const std::string& id, engine::Ref<TaggedPlayerBadgeController> badge) {
    // An id that is no longer tagged keeps a repeated cancel from destroying and reloading again.
    if (!RemoveTag(id)) return;
    if (badge) engine::Engine::Current().Destroy(badge->GetNode());
    // Brings the untagged friend back among the chips, since ShowFriends no longer skips the id.
    LoadFriendList();
}

bool CommentsDrawerPanelManager::RemoveTag(const std::string& id) {
    // Removes the user from both lists by id, not by position or name, as display names may
    // repeat.
    const auto tagged = std::find(taggedUserIds.begin(), taggedUserIds.end(), id);
    if (tagged == taggedUserIds.end()) return false;
    taggedUserIds.erase(tagged);
    const auto user = std::find_if(taggedUsers.begin(), taggedUsers.end(),
                                   [&id](const TaggedUser& entry) { return entry.id == id; });
    if (user == taggedUsers.end()) return false;
    taggedUsers.erase(user);
    return true;
}

void CommentsDrawerPanelManager::ClearBadges() { DestroyChildren(taggedUserHolder); }

void CommentsDrawerPanelManager::ClearChips() { DestroyChildren(suggestedFriendsHolder); }

}  // namespace vellora
