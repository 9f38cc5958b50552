/*
 * Loads the table that says how each look of a board tile is drawn, and turns a look into its
 * name. Load puts the text, icon and gradient of an entry into three arrays that share one index,
 * the look's numeric value, so it insists that the entries come in enum order. Gradient colours go
 * through ReadColour, which reports bad text on the value's own reader.
 */
#include "posting/boards/GalleryPanelDesignData.h"

#include "core/data/DataFile.h"
#include "core/data/DataReader.h"

namespace vellora {

namespace {

using Look = GalleryPanelDesignData::DisplayType;

// Gives -1 for a character that is no hex digit; ReadColour tests for that before it combines a
// pair.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
engine::Color ReadColour(DataReader& value) {
    const std::string text = value.AsString();
    // The length is tested first, so an empty string never reaches text[0].
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') value.Fail("\"" + text + "\" is no #rrggbb colour");
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Pairs start at 1, 3, 5 and, in the nine-character form, 7, so at most four channels are
    // written. "#ff8000" gives 1.0, about 0.502 and 0.0, and alpha keeps its preset 1.0.
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) value.Fail("\"" + text + "\" is no #rrggbb colour");
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

// Name indexes this table by the look's value, so the rows must stay in enum order.
const EnumName<Look> GalleryPanelDesignData::DisplayTypeNames[LookCount] = {
    {Look::EventLocked, "EventLocked"},
    {Look::EventReadyToUnlock, "EventReadyToUnlock"},
    {Look::EventReadyToOpen, "EventReadyToOpen"},
    {Look::EventInProgress, "EventInProgress"},
    {Look::QuestReadyToUnlock, "QuestReadyToUnlock"},
    {Look::QuestNotReady, "QuestNotReady"},
    {Look::QuestInProgress, "QuestInProgress"},
    {Look::QuestReady, "QuestReady"},
    {Look::TimeReadyToUnlock, "TimeReadyToUnlock"},
    {Look::TimeNotReady, "TimeNotReady"},
    {Look::TimedReady, "TimedReady"},
    {Look::General, "General"},
    {Look::WeeklyVerifiedReadyToUnlock, "WeeklyVerifiedReadyToUnlock"},
    {Look::WeeklyVerifiedRewardNotReady, "WeeklyVerifiedRewardNotReady"},
    {Look::WeeklyVerifiedRewardReady, "WeeklyVerifiedRewardReady"},
    {Look::WeeklyRandomPremiumRewardNotReady, "WeeklyRandomPremiumRewardNotReady"},
    {Look::WeeklyRandomPremiumRewardReady, "WeeklyRandomPremiumRewardReady"},
    {Look::ReferralPanel, "ReferralPanel"},
};

std::string GalleryPanelDesignData::Name(DisplayType look) {
    // A negative look becomes a huge unsigned index, so it too falls through to the number.
    const auto index = static_cast<std::size_t>(look);
    if (index < LookCount) return std::string(DisplayTypeNames[index].name);
    return std::to_string(static_cast<std::int32_t>(look));
}

GalleryPanelDesignData GalleryPanelDesignData::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        GalleryPanelDesignData data;
        std::size_t position = 0;
        root.Array(
            "looks",
            [&](DataReader& entry) {
                const Look look = entry.EnumByName("look", DisplayTypeNames);
                // The arrays are indexed by look, so an entry out of order would give its design
                // to another look. An entry past the last look matches no position either, which
                // keeps the writes below inside the arrays.
                if (static_cast<std::size_t>(look) != position) {
                    entry.Fail("look", "\"" + Name(look) + "\" stands at place " + std::to_string(position) +
                                           "; the looks go in their order");
                }
                data.text[position] = entry.String("text");
                data.icon[position] = entry.String("icon");
                data.backgroundGradient[position] = entry.Array("backgroundGradient", ReadColour, 1);
                ++position;
                return 0;
            },
            LookCount, LookCount);
        return data;
    });
}

}  // namespace vellora
