/*
 * Keeps one badge's count in the stored settings and shows or hides its node to match. The object
 * itself holds no number, so badges of the same kind share one count and another object can change
 * it; CheckNotification must then run on a badge to redraw it.
 */
#include "shell/bars/VLNotificationClass.h"

#include <array>
#include <limits>

#include "engine/Node.h"
#include "platform/settings/Settings.h"

namespace vellora {

namespace {
// Indexed by the enum's number, so the order must follow TypeEnum, and a new kind needs a name
// here as well as a larger TypeCount.
constexpr std::array<const char*, VLNotificationClass::TypeCount> Names{
    "Home", "Wardrobe", "Game", "Profile", "Shop", "Hair", "Top", "Bottom", "Shoes", "Accessories",
    "BestShot", "Leaderboard", "Achievement", "Feed"};
}  // namespace

std::string VLNotificationClass::Key(TypeEnum type) {
    const auto number = static_cast<std::int32_t>(type);
    // Hair is 5 and gives "InGameNotificationAmountHair"; 20 gives "InGameNotificationAmount20"
    // instead of reading past the table.
    const std::string name = number >= 0 && number < TypeCount ? Names[static_cast<std::size_t>(number)] : std::to_string(number);
    return "InGameNotificationAmount" + name;
}

std::int32_t VLNotificationClass::NotificationAmount() const {
    return platform::Settings::Current().GetInt(Key(NotificationType), 0);
}

void VLNotificationClass::NotificationAmount(std::int32_t value) const {
    platform::Settings::Current().SetInt(Key(NotificationType), value);
}

void VLNotificationClass::CheckNotification() const {
    if (NotificationPanel) NotificationPanel->SetActive(NotificationAmount() != 0);
}

void VLNotificationClass::ClearNotification() const {
    NotificationAmount(0);
    CheckNotification();
}

void VLNotificationClass::AddNotification() const {
    const std::int32_t amount = NotificationAmount();
    // A count at its largest stays there rather than wrapping to a negative one.
    if (amount < std::numeric_limits<std::int32_t>::max()) NotificationAmount(amount + 1);
    CheckNotification();
}

}  // namespace vellora
