/*
 * Drives one recycled row of a user list: it shows the user handed to it, finds out which friend
 * button applies, and sends add and remove requests. InitProfile stores the user id first, because
 * the callbacks made afterwards are tied to the id they find there. A request disables its button
 * and changes the label, and its answer puts both buttons back to idle.
 */
#include "social/search/SearchFriendsProfileManager.h"

#include <utility>

#include "core/services/GetSocialManager.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "social/profile/ViewUserProfile.h"

namespace vellora {

// The id is copied when the callback is made and compared when it runs. An answer for a user
// therefore still counts if the row has meanwhile gone to someone else and come back to that user.
template <class F>
auto SearchFriendsProfileManager::ForThisUser(F callback) {
    return engine::Guard(*this, [this, user = _userId, callback = std::move(callback)](auto&&... args) {
        if (user == _userId) callback(args...);
    });
}

void SearchFriendsProfileManager::Awake() {
    if (followButton) followButton->onClick.AddListener(engine::Guard(*this, [this] { FollowUser(); }));
    if (unfollowButton) unfollowButton->onClick.AddListener(engine::Guard(*this, [this] { UnfollowUser(); }));
}

// A copied row starts with references to the template's widgets; each is exchanged for the copy's
// own, or the row would write into the template.
void SearchFriendsProfileManager::OnInstantiated(const engine::CloneMap& map) {
    usernameText = map.Remap(usernameText);
    followButton = map.Remap(followButton);
    unfollowButton = map.Remap(unfollowButton);
    userImage = map.Remap(userImage);
    for (auto& button : viewProfileButtons) button = map.Remap(button);
    followButtonText = map.Remap(followButtonText);
    unfollowButtonText = map.Remap(unfollowButtonText);
}

void SearchFriendsProfileManager::InitProfile(const std::string& username, const std::string& avatar,
                                              const std::string& userId, std::optional<bool> assumeAsFriend) {
    if (userId == GetSocialManager::Instance().User().id) return;
    if (usernameText) usernameText->SetText(username);
    if (userImage) userImage->SetArtFile(avatar);
    _userId = userId;
    // A change pending for the previous user leaves its button disabled with a progress label, and
    // its answer will be dropped, so the buttons are reset here.
    ResetButtons();
    SetupProfileData(userId, assumeAsFriend);
}

void SearchFriendsProfileManager::SetupProfileData(const std::string& userId, std::optional<bool> assumeAsFriend) {
    // Both are hidden until the friendship is known. If the service is asked and fails, there is
    // no error handler and they stay hidden.
    if (followButton) followButton->GetNode().SetActive(false);
    if (unfollowButton) unfollowButton->GetNode().SetActive(false);
    if (assumeAsFriend) {
        ShowFriendButton(*assumeAsFriend);
    } else {
        GetSocialManager::Instance().IsFriendsWithUser(
            userId, ForThisUser([this](bool isFriend) { ShowFriendButton(isFriend); }), {});
    }
    for (auto& button : viewProfileButtons) {
        if (!button) continue;
        // The row is filled many times. Without removing the old listeners, a press after three
        // users would open all three profiles in turn. Listeners added to these buttons elsewhere
        // are removed too.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Guard(*this, [userId] {
            if (ViewUserProfile::Instance) ViewUserProfile::Instance->InitUserProfile(userId);
        }));
    }
}

void SearchFriendsProfileManager::ResetButtons() {
    if (followButtonText) followButtonText->SetText(AddFriendLabel);
    if (unfollowButtonText) unfollowButtonText->SetText(UnfollowLabel);
    if (followButton) followButton->SetInteractable(true);
    if (unfollowButton) unfollowButton->SetInteractable(true);
}

void SearchFriendsProfileManager::ShowFriendButton(bool isFriend) {
    // With either button missing, neither is switched.
    if (!followButton || !unfollowButton) return;
    unfollowButton->GetNode().SetActive(isFriend);
    followButton->GetNode().SetActive(!isFriend);
}

void SearchFriendsProfileManager::FollowUser() {
    if (_userId.empty()) return;
    if (followButton) followButton->SetInteractable(false);
    if (followButtonText) followButtonText->SetText(AddingLabel);
    GetSocialManager::Instance().AddFriend(_userId, ForThisUser([this] {
                                               // The reset enables both buttons, so the one shown
                                               // next is ready to be pressed.
                                               ResetButtons();
                                               ShowFriendButton(true);
                                           }),
                                           ForThisUser([this](const std::string&) { ResetButtons(); }));
}

void SearchFriendsProfileManager::UnfollowUser() {
    if (_userId.empty()) return;
    if (unfollowButton) unfollowButton->SetInteractable(false);
    if (unfollowButtonText) unfollowButtonText->SetText(UnfriendingLabel);
    GetSocialManager::Instance().RemoveFriend(_userId, ForThisUser([this] {
                                                  ResetButtons();
                                                  ShowFriendButton(false);
                                              }),
                                              ForThisUser([this](const std::string&) { ResetButtons(); }));
}

}  // namespace vellora
