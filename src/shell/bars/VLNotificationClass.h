#pragma once
#include <cstdint>
#include <string>

#include "engine/Object.h"

namespace engine {
class Node;
}

namespace vellora {

// One small in-game badge (a dot) of a kind, over a count kept in the stored settings under
// "InGameNotificationAmount" followed by the kind's name. The dot shows while the count is not 0.
class VLNotificationClass {
public:
    enum class TypeEnum : std::int32_t {
        Home = 0,
        Wardrobe = 1,
        Game = 2,
        Profile = 3,
        Shop = 4,
        Hair = 5,
        Top = 6,
        Bottom = 7,
        Shoes = 8,
        Accessories = 9,
        BestShot = 10,
        Leaderboard = 11,
        Achievement = 12,
        Feed = 13,
    };
    static constexpr std::int32_t TypeCount = 14;

    engine::Ref<engine::Node> NotificationPanel;
    TypeEnum NotificationType = TypeEnum::Home;

    // The stored key of a kind; a number outside the kinds keys under that number.
    static std::string Key(TypeEnum type);

    std::int32_t NotificationAmount() const;
    void NotificationAmount(std::int32_t value) const;

    // Shows the dot while the count is not 0, hides it otherwise.
    void CheckNotification() const;
    void ClearNotification() const;
    void AddNotification() const;
};

}  // namespace vellora
