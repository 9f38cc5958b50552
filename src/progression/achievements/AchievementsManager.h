#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/PersistentSingleton.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "progression/achievements/AchievementFileWrapper.h"

namespace engine {
struct DateTime;
}

namespace vellora {

class VLPlayerData;

// The achievement definitions and their matcher. Definitions come from the remote configuration ("achievements")
// and are kept on the device; a file replaces the kept one only with a higher version. A scan is requested on
// every relevant change of the player, but no scan unlocks anything yet: the achievements tab is not open.
class AchievementsManager : public PersistentSingleton<AchievementsManager> {
public:
    static constexpr std::string_view TypeName = "AchievementsManager";
    static constexpr const char* RemoteKey = "achievements";
    static constexpr const char* KeptFileName = "achievements.json";

    engine::Ref<VLPlayerData> playerData;
    // The kept definitions; none until a file was kept.
    std::optional<AchievementFileWrapper> achievementsDB;

    // Reads the definitions kept in `deviceFolder` (a damaged file is set aside) and keeps later ones there.
    void Open(const std::filesystem::path& deviceFolder);
    // Keeps the file in `json` when its version is higher than the kept one's (any file when none is kept);
    // true when it was kept. A file that does not parse changes nothing.
    bool UpdateAchievements(const std::string& json);
    void RemoteConfigLoaded();

    void CheckAchievements(std::optional<AchievementType> checkForType = std::nullopt);
    // Scans requested while one was under way.
    std::int32_t QueuedScans() const { return _queuedScans; }

    // Whether the player's counters satisfy `q` for kind `type`; `today` is the current server date.
    bool MatchQualifiers(AchievementType type, const AchievementQualifiers& q, const engine::DateTime& today) const;
    void MatchAchievementsAndAddToPending(const UserAchievement& a);

    static std::string StringifyUnlockedAchievements(const std::vector<std::int32_t>& list);
    static std::vector<std::int32_t> ParseUnlockedAchievements(const std::string& text);
    // The dates map as a JSON object from decimal ids to texts; parsing skips entries that are not so.
    static std::string StringifyAchievementDates(const std::map<std::int32_t, std::string>& dates);
    static std::map<std::int32_t, std::string> ParseAchievementDates(const std::string& text);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Fields set after the component was added are heard from its start on.
    void Listen();
    bool MatchKind(AchievementType type, const AchievementQualifiers& q, const engine::DateTime& today) const;
    void Keep();

    std::int32_t _queuedScans = 0;
    bool _scanStarted = false;
    std::filesystem::path keptFile_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace vellora
