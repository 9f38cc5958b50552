/*
 * Fills the screen of another player's profile and keeps late service answers out of it. Opening a
 * profile starts a new load: the header goes back to placeholders, the panel appears, the post
 * grid is asked for its first page, and the header is then written from a user record, which is
 * fetched first when only an id is known. The following count and the friendship come from
 * separate requests made once that record is in. Each service callback is bound to the load
 * current when it was made, so BeginLoad has to run before a profile's requests are sent.
 */
#include "social/profile/ViewUserProfile.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "core/services/GetSocialManager.h"
#include "core/util/LargeNumberHelper.h"
#include "core/util/StringUtility.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/views/Views.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/drawer/TagListUserProfileController.h"

namespace vellora {

namespace {

constexpr const char* Placeholder = "--";

// These setters skip widgets that are not assigned, so the code below can write to them without
// checking first.
void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}
void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->GetNode().SetActive(active);
}
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}
void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}
// The label of a button: the text on its first child.
engine::Ref<engine::Text> Label(const engine::Ref<engine::Button>& button) {
    // The child list is checked because front() on an empty one is undefined; SetText ignores the
    // empty reference returned instead.
    if (!button || button->GetNode().Children().empty()) return {};
    return button->GetNode().Children().front()->GetComponentInChildren<engine::Text>(true);
}

// `absent` stands in only for a missing key. A property that is present but empty comes back
// empty, so an empty bio does not turn into DefaultBio.
std::string Property(const platform::SocialUser& user, const std::string& key, const std::string& absent) {
    const auto found = user.publicProperties.find(key);
    return found == user.publicProperties.end() ? absent : found->second;
}

// A 32-bit number written in full, else 0.
int ParseCount(const std::string& text) {
    // "125" gives 125. "12k" stops at the k, short of the end, and gives 0, as do an empty text
    // and "3000000000", which does not fit 32 bits. A minus sign is accepted, so the result can be
    // negative.
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// The load number is copied when the callback is made and compared when it runs: one made under
// load 4 does nothing once BeginLoad has moved on to 5. Comparing user ids would not be enough,
// since going from one player to another and back would let the first visit's answers through. The
// deduced return type means this definition must stay above its uses.
template <class F>
auto ViewUserProfile::ForThisProfile(F callback) {
    return engine::Guard(*this, [this, load = _load, callback = std::move(callback)](auto&&... args) {
        if (load == _load) callback(std::forward<decltype(args)>(args)...);
    });
}

// Until this has run both label references are empty, and the label writes in ClearProfile do
// nothing.
void ViewUserProfile::Start() {
    _followButtonText = Label(followButton);
    _unfollowButtonText = Label(unfollowButton);
}

// The subscription lasts from enable to disable, so the grid's answers switch the two post panels
// only in between.
void ViewUserProfile::OnEnable() {
    if (userPostAdapter) {
        postsLoaded_ = userPostAdapter->onPostsLoaded.Subscribe(
            engine::Guard(*this, [this](bool userHasPosts) { OnPostsLoadComplete(userHasPosts); }));
    }
}

void ViewUserProfile::OnDisable() { postsLoaded_.Reset(); }

bool ViewUserProfile::IsCurrentUser(const std::string& id) { return id == GetSocialManager::Instance().User().id; }

void ViewUserProfile::ShowOwnProfile() {
    if (VLNavigationSystem* navigation = VLNavigationSystem::Instance()) {
        navigation->ShowPanel(VLNavigationSystem::PanelType::ProfilePanel);
    }
}

void ViewUserProfile::InitUserProfile(const platform::SocialUser& user, bool internalCall) {
    if (IsCurrentUser(user.id)) {
        ShowOwnProfile();
        return;
    }
    // The user already shown is only brought back to the front, with no new request, unless
    // `internalCall` forces a reload.
    if (user.id != _userId || internalCall) {
        BeginLoad();
        _userId = user.id;
        if (userPostAdapter) userPostAdapter->InitPosts(false, user.id, "");
        // The record is at hand, so the header is filled at once without asking the service for
        // the user.
        LoadProfileData(user);
    } else if (!_loadingProfile) {
        ShowPanel();
    }
}

void ViewUserProfile::InitUserProfile(const std::string& id) {
    if (IsCurrentUser(id)) {
        ShowOwnProfile();
        return;
    }
    if (id != _userId) {
        BeginLoad();
        _userId = id;
        if (userPostAdapter) userPostAdapter->InitPosts(false, _userId, "");
        LoadProfileData(id);
    } else if (!_loadingProfile) {
        ShowPanel();
    }
}

void ViewUserProfile::BeginLoad() {
    // Counting up first makes callbacks of the previous load stale before anything on the screen
    // changes.
    ++_load;
    // ShowPanel clears this flag again at the end of this method, so it does not tell whether the
    // service has answered.
    _loadingProfile = true;
    ClearProfile();
    // The grid shows its loading cover until its first page decides between the posts and the no-posts panel.
    SetActive(noPostsPanel, false);
    SetActive(userPostPanel, true);
    ShowPanel();
}

// Without a service, or when the request fails, the header keeps its placeholders and both friend
// buttons stay hidden, as BeginLoad left them.
void ViewUserProfile::LoadProfileData(const std::string& userid) {
    platform::SocialService* service = GetSocialManager::Instance().Service();
    if (!service) {
        engine::Log::Debug("Error Getting Friend's data: no social service");
        return;
    }
    service->GetUser(userid, ForThisProfile([this](const platform::SocialUser& user) { LoadProfileData(user); }),
                     ForThisProfile([](const std::string& error) {
                         engine::Log::Debug("Error Getting Friend's data: " + error);
                     }));
}

void ViewUserProfile::LoadProfileData(const platform::SocialUser& user) {
    // Set before the requests below, which read the id from this field.
    _userId = user.id;
    const bool verified = Property(user, "verified", "") == "true";
    // The sprite tag is added after the escaping, so it still works as markup while tags typed
    // into the name do not.
    SetText(userName, StringUtility::EscapeRichText(user.displayName) + " " + (verified ? "<sprite=0>" : ""));
    SetText(userBio, StringUtility::EscapeRichText(Property(user, "bio", DefaultBio)));
    _userFollowerCount = ParseCount(Property(user, "vellora_followers", "0"));
    SetText(userFollowers, LargeNumberHelper::LargeNumberShortner(_userFollowerCount));
    SetText(userPostCount, StringUtility::EscapeRichText(Property(user, "posts_count", "0")));
    if (userImage && !avatarSprite.empty()) {
        // The result is used as an index without another check, so AvatarIndex must return less
        // than the size passed to it.
        const std::size_t icon = TagListUserProfileController::AvatarIndex(user.publicProperties, avatarSprite.size());
        userImage->SetArtFile(avatarSprite[icon]);
    }
    GetFollowingCount();
    if (!IsCurrentUser(_userId)) SetupFollowButton();
}

void ViewUserProfile::ShowPanel() {
    platform::Views& views = platform::Views::Current();
    if (!views.IsVisible("MainMenu", "BottomPanel")) views.Show("MainMenu", "BottomPanel");
    if (VLNavigationSystem* navigation = VLNavigationSystem::Instance()) {
        navigation->ShowPanel(VLNavigationSystem::PanelType::FriendsProfilePanel);
    }
    _loadingProfile = false;
}

void ViewUserProfile::ClearProfile() {
    for (const auto* text : {&userPostCount, &userBio, &userFollowing, &userFollowers, &userName}) {
        SetText(*text, Placeholder);
    }
    _userFollowerCount = 0;
    _userFollowingCount = 0;
    // Both buttons stay hidden until SetupFollowButton knows which of them applies.
    SetActive(followButton, false);
    SetActive(unfollowButton, false);
    // A change still on its way for the profile before leaves its label behind otherwise.
    SetText(_followButtonText, AddFriendLabel);
    SetText(_unfollowButtonText, UnfriendLabel);
}

void ViewUserProfile::GetFollowingCount() {
    GetSocialManager::Instance().GetUserFriendsCount(
        _userId,
        ForThisProfile([this](int count) {
            _userFollowingCount = count;
            SetText(userFollowing, LargeNumberHelper::LargeNumberShortner(count));
        }),
        ForThisProfile([](const std::string& message) {
            engine::Log::Debug("Error while getting user's following count: " + message);
        }));
}

// Shows one button of the two. It is also made pressable, because a change begun on an earlier
// profile may have disabled it, and the answer that would have enabled it again was dropped. There
// is no error handler, so on failure neither button appears.
void ViewUserProfile::SetupFollowButton() {
    GetSocialManager::Instance().IsFriendsWithUser(_userId, ForThisProfile([this](bool isFriend) {
                                                       SetActive(followButton, !isFriend);
                                                       SetActive(unfollowButton, isFriend);
                                                       SetInteractable(isFriend ? unfollowButton : followButton, true);
                                                   }),
                                                   {});
}

void ViewUserProfile::FollowUser() {
    // Disabled until the answer comes, so a second press cannot send the request twice.
    SetInteractable(followButton, false);
    SetText(_followButtonText, "Adding...");
    GetSocialManager::Instance().AddFriend(
        _userId,
        ForThisProfile([this] {
            // The count is read from the service again, not adjusted here.
            GetFollowingCount();
            SetText(_followButtonText, AddFriendLabel);
            // The add button is hidden while still disabled; UnfollowUser or SetupFollowButton
            // enables it when it is shown again.
            SetActive(followButton, false);
            SetActive(unfollowButton, true);
            SetInteractable(unfollowButton, true);
            engine::Log::Debug("Added Friend");
        }),
        ForThisProfile([this](const std::string& message) {
            SetInteractable(followButton, true);
            SetText(_followButtonText, AddFriendLabel);
            engine::Log::Debug("Error Adding Friend: " + message);
        }));
}

// The mirror of FollowUser: success swaps the buttons, while an error leaves the unfriend button
// in place, pressable and with its label restored for another try.
void ViewUserProfile::UnfollowUser() {
    SetText(_unfollowButtonText, "Unfriending...");
    SetInteractable(unfollowButton, false);
    GetSocialManager::Instance().RemoveFriend(
        _userId,
        ForThisProfile([this] {
            GetFollowingCount();
            SetText(_unfollowButtonText, UnfriendLabel);
            SetActive(unfollowButton, false);
            SetActive(followButton, true);
            SetInteractable(followButton, true);
        }),
        ForThisProfile([this](const std::string& message) {
            SetInteractable(unfollowButton, true);
            SetText(_unfollowButtonText, UnfriendLabel);
            engine::Log::Debug("Error Unfriending user: " + message);
        }));
}

void ViewUserProfile::OnPostsLoadComplete(bool userHasPosts) {
    SetActive(noPostsPanel, !userHasPosts);
    SetActive(userPostPanel, userHasPosts);
}

}  // namespace vellora
