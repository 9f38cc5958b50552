/*
 * Fills a friend chip and runs its action when pressed. Init writes the name and icon, stores the
 * action and the destroy flag, then wires the button to ProfileClicked, which reads both back. A
 * copied chip first has its widget references moved to its own widgets by OnInstantiated, so that
 * Init does not write into the template.
 */
#include "social/drawer/TagListUserProfileController.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "core/util/StringUtility.h"
#include "engine/Engine.h"
#include "engine/Guard.h"

namespace vellora {

std::size_t TagListUserProfileController::AvatarIndex(const platform::SocialProperties& properties,
                                                      std::size_t count) {
    constexpr std::size_t NoNumber = 1;
    const auto found = properties.find("avatar");
    if (found == properties.end()) return NoNumber;
    const std::string& text = found->second;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The parse stops at the first character that is no digit and still reports success, so the
    // end is tested too. With 12 icons "7" gives 7, "7a" and empty text give 1, "12" gives 0.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return NoNumber;
    // Another player's property: a negative number is no icon either.
    if (number < 0 || static_cast<std::uint64_t>(number) >= count) return 0;
    return static_cast<std::size_t>(number);
}

void TagListUserProfileController::Init(const platform::SocialUser& user, std::function<void()> onClickAction,
                                        bool destroyObjectOnClick) {
    if (username) username->SetText(StringUtility::EscapeRichText(user.displayName));  // another player's name
    if (userAvatar && !avatarSprite.empty()) {
        const std::size_t index = AvatarIndex(user.publicProperties, avatarSprite.size());
        // The index is tested again because the answer for a missing number is 1 whatever the
        // count: with a single icon, 1 falls back to 0.
        userAvatar->SetArtFile(avatarSprite[index < avatarSprite.size() ? index : 0]);
    }
    ClickAction = std::move(onClickAction);
    DestroyObject = destroyObjectOnClick;
    if (profileButton) {
        profileButton->onClick.RemoveAllListeners();
        profileButton->onClick.AddListener(engine::Guard(*this, [this] { ProfileClicked(); }));
    }
}

void TagListUserProfileController::ProfileClicked() {
    // The flag in force at the press decides, even if the action changes it.
    const bool destroy = DestroyObject;
    if (ClickAction) ClickAction();
    if (destroy) engine::Engine::Current().Destroy(GetNode());
}

void TagListUserProfileController::OnInstantiated(const engine::CloneMap& map) {
    username = map.Remap(username);
    userAvatar = map.Remap(userAvatar);
    profileButton = map.Remap(profileButton);
}

}  // namespace vellora
