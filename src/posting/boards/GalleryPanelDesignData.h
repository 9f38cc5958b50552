#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data/EnumName.h"
#include "engine/Object.h"
#include "engine/ui/Color.h"

namespace vellora {

// How each of the 18 looks of a board tile is drawn: its format text ({0}, {1} … take the tile's texts; the two
// characters backslash and n stand for a line break), its icon (a sprite name) and its background gradient
// (colours from top to bottom). Entries 10 and 14 also colour the picture border of stored meme, dress-up and
// travel posts.
class GalleryPanelDesignData : public engine::Object {
public:
    enum class DisplayType : std::int32_t {
        EventLocked = 0,
        EventReadyToUnlock = 1,
        EventReadyToOpen = 2,
        EventInProgress = 3,
        QuestReadyToUnlock = 4,
        QuestNotReady = 5,
        QuestInProgress = 6,
        QuestReady = 7,
        TimeReadyToUnlock = 8,
        TimeNotReady = 9,
        TimedReady = 10,
        General = 11,
        WeeklyVerifiedReadyToUnlock = 12,
        WeeklyVerifiedRewardNotReady = 13,
        WeeklyVerifiedRewardReady = 14,
        WeeklyRandomPremiumRewardNotReady = 15,
        WeeklyRandomPremiumRewardReady = 16,
        ReferralPanel = 17,
    };
    static constexpr std::size_t LookCount = 18;
    static constexpr const char* DataFile = "gallery/GalleryPanelDesignData.json";
    static const EnumName<DisplayType> DisplayTypeNames[LookCount];

    std::array<std::string, LookCount> text;
    std::array<std::string, LookCount> icon;
    std::array<std::vector<engine::Color>, LookCount> backgroundGradient;

    // The look's name ("TimeNotReady"); the number for one outside the 18.
    static std::string Name(DisplayType look);

    // Reads { "looks": [ { "look": "EventLocked", "text": "…", "icon": "…", "backgroundGradient": ["#rrggbb", …] },
    // … ] }: the 18 looks in their order, each named. Faults throw DataError naming the file and entry.
    static GalleryPanelDesignData Load(const std::filesystem::path& file);
};

}  // namespace vellora
