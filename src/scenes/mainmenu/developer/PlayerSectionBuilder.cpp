/*
 * Fills a section with number rows and a print button that act on the player's data. A typed
 * number goes from its row through a guarded listener to the matching GameTesting method. That
 * component works on the shared player data, so its pointer is set before the rows are made.
 */
#include "scenes/mainmenu/developer/PlayerSectionBuilder.h"

#include <cstdint>
#include <limits>

#include "core/devtools/GameTesting.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/developer/DeveloperRows.h"

namespace vellora {

void PlayerSectionBuilder::Build(engine::Node& section, engine::Node&) {
    using Limits32 = std::numeric_limits<std::int32_t>;
    auto& testing = section.AddComponent<GameTesting>();
    testing.playerData = &GameDataAssets::PlayerData();
    // Any level may be typed: the tool itself says which it refuses.
    DeveloperRows::NumberRow(section, "Level", "Level", Limits32::min(), Limits32::max(),
                             engine::Guard(testing, [&testing](std::int64_t level) {
                                 // The row's 32-bit limits are what let this cast keep the value.
                                 // With wider limits, 4294967296 would turn into 0.
                                 testing.ChangeUserLevel(static_cast<int>(level));
                             }));
    DeveloperRows::NumberRow(section, "Followers", "Followers", std::numeric_limits<std::int64_t>::min(),
                             std::numeric_limits<std::int64_t>::max(),
                             engine::Guard(testing, [&testing](std::int64_t followers) {
                                 // Followers are passed on as 64-bit numbers, so this row takes
                                 // the full 64-bit range and needs no cast.
                                 testing.UpdateFollowersCount(followers);
                             }));
    DeveloperRows::NumberRow(section, "Coins", "Coins", Limits32::min(), Limits32::max(),
                             engine::Guard(testing, [&testing](std::int64_t coins) {
                                 // The row called Coins sets the credit count, and the row called
                                 // Money sets the premium credit count.
                                 testing.UpdateCreditCount(static_cast<int>(coins));
                             }));
    DeveloperRows::NumberRow(section, "Money", "Money", Limits32::min(), Limits32::max(),
                             engine::Guard(testing, [&testing](std::int64_t money) {
                                 testing.UpdatePremiumCreditCount(static_cast<int>(money));
                             }));
    DeveloperRows::Action(section, "PrintRecordButton", "Print Record",
                          engine::Guard(testing, [&testing] { testing.PrintCloudData(true); }));
}

}  // namespace vellora
