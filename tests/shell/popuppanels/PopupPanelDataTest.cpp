/*
 * Loads the shipped popup data and element maps with the game's own loaders and checks them
 * against the popup kinds, the format rules and the sprite table. A second part damages copies of
 * that data in a temporary directory and expects the loaders to throw DataError. Data edits can
 * therefore fail these tests without any change in code.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "core/data/DataError.h"
#include "shell/popuppanels/LMPopupElements.h"
#include "shell/popuppanels/PopupFormat.h"
#include "shell/popuppanels/VLPopupPanelData.h"

namespace vellora {
namespace {

const std::string Data = std::string(VELLORA_SOURCE_DIR) + "/data/";

// Collects only the keys of the "sprites" object, since the tests ask just whether a name exists.
// A missing "sprites" key throws and so fails the calling test.
std::set<std::string> Sprites() {
    std::set<std::string> names;
    const auto table = nlohmann::json::parse(std::ifstream(Data + "art/sprites.json"));
    for (const auto& [name, sprite] : table.at("sprites").items()) names.insert(name);
    return names;
}

TEST(PopupPanelDataTest, TheShippedPopupsCarryTheKindsTitlesAndEnoughSampleValuesForTheirDescriptions) {
    const VLPopupPanelData data = VLPopupPanelData::Load(Data + "popuppanels/VLPopupPanelData.json");
    const std::set<std::string> sprites = Sprites();
    const std::pair<PopupType, const char*> titles[] = {
        {PopupType::SelfieNotReady, "Not Ready"},   {PopupType::Locked, "Locked"},
        {PopupType::Info, "Info"},                  {PopupType::QuestProgressStatus, "Quest Status"},
        {PopupType::NotEnoughSilver, "Not Enough Silver"}, {PopupType::BoostPopupWithoutAds, "Boost Upload"},
        {PopupType::BuyTravelPhoto, "Buy Travel Upload"},  {PopupType::WardrobeItemNotPurchased, "Purchase"},
        {PopupType::DeveloperMessage, "Developer Message"},
    };
    for (const auto& [type, title] : titles) EXPECT_EQ(data[type].title, title);
    // Entries are indexed by the kind's number, so a new kind needs its entry at the same
    // position.
    for (int i = 0; i < PopupTypeCount; ++i) {
        const auto& entry = data.entries[static_cast<std::size_t>(i)];
        // Needed gives no value for a malformed description, and value() then throws, so this line
        // checks the format as well. A description using only {2} still needs three samples.
        EXPECT_GE(entry.sampleInfo.size(), PopupFormat::Needed(entry.description).value()) << i;
        EXPECT_TRUE(sprites.contains(entry.icon)) << entry.icon;
    }
}

TEST(PopupPanelDataTest, TheShippedElementMapsGiveEveryKindThatHasASettingItsCloseButtonAndKnownPictures) {
    const LMPopupElements elements = LMPopupElements::Load(Data + "popuppanels/LMPopupPanel.json");
    const std::set<std::string> sprites = Sprites();
    // The kinds that borrow another kind's elements, close button included.
    const std::set<PopupType> borrowing = {PopupType::MemeNotReady, PopupType::QuestNotReady,
                                           PopupType::TravelNotReady, PopupType::GoldRewardNotReady,
                                           PopupType::Locked, PopupType::NotEnoughSilver,
                                           PopupType::RewardCompletedWithoutGold, PopupType::BoostPopupWithoutAds};
    for (int i = 0; i < PopupTypeCount; ++i) {
        const auto type = static_cast<PopupType>(i);
        // The comparison works both ways: a kind outside the set must have its own close button,
        // and a borrowing kind must not have one.
        EXPECT_EQ(elements[type].buttons.contains("closeButton"), !borrowing.contains(type)) << PopupTypeName(type);
        for (const auto& [id, sprite] : elements[type].images) EXPECT_TRUE(sprites.contains(sprite)) << sprite;
        for (const auto& [id, sprite] : elements[type].sampleSprites) EXPECT_TRUE(sprites.contains(sprite)) << sprite;
    }
}

TEST(PopupPanelDataTest, AFaultyFileIsRefusedWhenLoaded) {
    testsupport::TempDir dir;
    const auto file = dir / "popups.json";
    auto shipped = nlohmann::ordered_json::parse(std::ifstream(Data + "popuppanels/VLPopupPanelData.json"));
    // Each change breaks one rule. Swapping two entries loses no data but is still refused,
    // because the position of an entry must match its kind.
    const struct {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> change;
    } cases[] = {
        {"two kinds swapped", [](auto& json) { std::swap(json["Popups"][0], json["Popups"][1]); }},
        {"a kind missing", [](auto& json) { json["Popups"].erase(27); }},
        {"a brace left open", [](auto& json) { json["Popups"][3]["description"] = "in {0 minutes"; }},
        {"no colour", [](auto& json) { json["Popups"][3]["iconColor"] = "white"; }},
        {"a negative height", [](auto& json) { json["Popups"][3]["panelHeight"] = -1; }},
        {"four buttons", [](auto& json) { json["Popups"][3]["bottomButtonNumber"] = "FourButton"; }},
    };
    for (const auto& each : cases) {
        // Every case starts from a fresh copy, so the faults do not add up.
        auto json = shipped;
        each.change(json);
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before Load reads it.
        std::ofstream(file) << json.dump();
        EXPECT_THROW(VLPopupPanelData::Load(file), DataError) << each.what;
    }
    // The first text repeats a kind and the next repeats a text id within one kind; both
    // duplicates are refused rather than merged.
    std::ofstream(file) << R"({"Kinds": [{"Type": "Info"}, {"Type": "Info"}]})";
    EXPECT_THROW(LMPopupElements::Load(file), DataError);
    std::ofstream(file) << R"({"Kinds": [{"Type": "Info", "Texts": ["infoText", "infoText"]}]})";
    EXPECT_THROW(LMPopupElements::Load(file), DataError);
}

}  // namespace
}  // namespace vellora
