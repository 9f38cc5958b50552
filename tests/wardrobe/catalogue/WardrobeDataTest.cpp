/*
 * Checks the wardrobe data that ships with the game and the loader that validates it. Tests of the
 * content load the shipped folder directly and hold it against what play needs: enough items per
 * kind and level, captions for each story, and colours for the slots of each picture. Tests of the
 * loader work on a private copy, break it and compare the DataError message.
 * LMCommonWardrobeData::Load looks for picture files only when it is given an art folder, so the
 * fault tests can run on the data files alone.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "core/data/DataError.h"
#include "engine/art/SvgSource.h"
#include "posting/comments/DressDescriptions_Container.h"
#include "wardrobe/avatar/AvatarLayers.h"
#include "wardrobe/catalogue/LMCommonWardrobeData.h"
#include "wardrobe/catalogue/VLWardrobeCreator.h"
#include "wardrobe/stories/VLLocationData.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {
namespace {

using Json = nlohmann::ordered_json;
using Gender = VLPlayerData::Gender;
using Type = VLWardrobeData::ImageType;

// The build must define VELLORA_SOURCE_DIR as a string. ShippedArt is derived from this constant
// and has to stay below it, since constants of one file are initialised from top to bottom.
const std::filesystem::path Shipped = std::filesystem::path(VELLORA_SOURCE_DIR) / "data";
const std::filesystem::path ShippedArt = Shipped / "art";

// The shipped wardrobe data copied to a data folder of the test's own, to be spoilt one fault at a time.
class WardrobeDataTest : public ::testing::Test {
protected:
    WardrobeDataTest() {
        // Without the recursive option this copies only the files directly in the folder, and it
        // creates the target folder itself.
        std::filesystem::copy(Shipped / "wardrobe", dir / "wardrobe");
    }

    void Edit(const std::string& name, const std::function<void(Json&)>& change) {
        const auto file = dir / "wardrobe" / name;
        // The whole file is parsed and the temporary stream closed at the end of this statement,
        // before the same file is opened again and truncated below.
        Json json = Json::parse(std::ifstream(file));
        change(json);
        std::ofstream(file, std::ios::trunc) << json.dump(1);
    }

    // The message of the DataError that loading the data folder throws, or "no fault".
    std::string FaultOf(const std::optional<std::filesystem::path>& art = std::nullopt) {
        // Only DataError is turned into text. An exception of another type leaves this function
        // and fails the test, so it can't pass for a reported fault.
        try {
            LMCommonWardrobeData::Load(dir.Path(), art);
        } catch (const DataError& error) {
            return error.what();
        }
        return "no fault";
    }

    // Fault messages start with the full path of the file, so expected texts have to be built from
    // the temporary folder of the running test.
    std::string File(const std::string& name) { return (dir / "wardrobe" / name).string(); }

    testsupport::TempDir dir;
};

TEST_F(WardrobeDataTest, TheShippedCataloguesHaveWhatTheGameNeeds) {
    // Passing the art folder makes the load check the named pictures as well; a fault in the
    // shipped data throws here and fails the test before any count is compared.
    const LMCommonWardrobeData common = LMCommonWardrobeData::Load(Shipped, ShippedArt);
    const VLGenderSpecificData& data = *common.GenderSpecificData;
    struct Expected {
        Gender gender;
        std::size_t items;
        std::set<Type> unused;
    };
    // The last column lists kinds a catalogue must not hold at all; each kind left out of it needs
    // at least two items.
    const Expected genders[] = {
        {Gender::Female, 100, {Type::Tie, Type::BoeTie, Type::Turban, Type::Beard}},
        {Gender::Male, 120,
         {Type::FullDress, Type::Leggings, Type::Purse, Type::HandBag1, Type::HandBag2, Type::Lips, Type::Lens}},
    };
    for (const Expected& expected : genders) {
        SCOPED_TRACE(static_cast<int>(expected.gender));
        const VLWardrobeData& catalogue = data.Wardrobe(expected.gender);
        ASSERT_EQ(catalogue.WardrobeList.size(), expected.items);
        std::map<Type, int> perType;
        std::map<VLWardrobeData::WardrobeOptions, std::set<int>> levels;
        std::map<VLWardrobeData::WardrobeOptions, int> cheapestFirstLevel;
        std::set<std::string> looks;
        for (const WardrobeItem& item : catalogue.WardrobeList) {
            ++perType[item.Type];
            // Tiles tell items apart: no two share a picture in the same colours.
            std::string look = item.ImageSprite;
            // The slot names and colours join the picture name in one key, so the same picture may
            // appear again in other colours but not in the same ones.
            for (const auto& [slot, color] : item.Colors) {
                look += " " + slot + ":" + std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
            }
            EXPECT_TRUE(looks.insert(look).second) << "item " << item.ID << " looks like an earlier one";
            const auto option = VLWardrobeCreator::GetWardrobeOption(item.Type);
            levels[option].insert(item.AvailableLevel);
            // Items the player owns from the start are left out, because they would make the
            // cheapest first outfit look cheaper than what must really be bought.
            const bool forSale = !catalogue.IsPurchasedAtStart(item.ID) && !catalogue.IsAvailableAtStart(item.ID);
            if (item.AvailableLevel == 1 && forSale && item.Type != Type::TopInner && item.Type != Type::BottomInner) {
                const int price = common.GetItemPrice(item);
                // emplace leaves an existing entry alone and returns it, so the first price of an
                // option is stored as it is and later ones only lower it.
                auto [cheapest, added] = cheapestFirstLevel.emplace(option, price);
                if (!added) cheapest->second = std::min(cheapest->second, price);
            }
        }
        for (std::size_t type = 0; type < VLWardrobeData::ImageTypeCount; ++type) {
            const bool used = !expected.unused.contains(static_cast<Type>(type));
            EXPECT_EQ(perType[static_cast<Type>(type)] >= 2, used) << "type " << type;
            // The check above compares "two or more" with "used", so a single item of an unused
            // kind would pass it: 1 >= 2 is false, as expected. This one demands exactly none.
            if (!used) {
                EXPECT_EQ(perType[static_cast<Type>(type)], 0) << "type " << type;
            }
        }
        // The loader accepts no level above 15, so 15 different values mean that each level from 1
        // up offers something new in the option. An option without items has no entry here and
        // isn't checked by this loop.
        for (const auto& [option, found] : levels) {
            EXPECT_EQ(found.size(), 15u) << "option " << static_cast<int>(option) << " misses a level";
        }
        // A new player's 700 coins buy a first top, bottom and pair of shoes.
        using O = VLWardrobeData::WardrobeOptions;
        // at() throws when an option has no level-1 item for sale, so a missing first choice fails
        // the test instead of counting as free.
        EXPECT_LE(cheapestFirstLevel.at(O::Top) + cheapestFirstLevel.at(O::Bottom) + cheapestFirstLevel.at(O::Shoes), 700);
        EXPECT_EQ(catalogue.AvaliableAtStart.size(), 2u);
        EXPECT_EQ(data.SkinColors(expected.gender).size(), 4u);
    }
}

TEST_F(WardrobeDataTest, EveryShippedStoryHasItsCaptions) {
    const LMCommonWardrobeData common = LMCommonWardrobeData::Load(Shipped, ShippedArt);
    const auto captions = DressDescriptions_Container::Load(Shipped / DressDescriptions_Container::DataFile);
    for (const Gender gender : {Gender::Male, Gender::Female}) {
        SCOPED_TRACE(static_cast<int>(gender));
        const VLStoryData& stories = common.GenderSpecificData->StoryData[VLGenderSpecificData::Index(gender)];
        EXPECT_EQ(stories.situation.size(), 24u);
        EXPECT_EQ(common.GenderSpecificData->StoryRepeatingInitialIndex[VLGenderSpecificData::Index(gender)], 6);
        // Sets drop repeats: with one place fewer than LocationCount and no DressingRoom among
        // them, each of the other places must occur in at least one story.
        const std::set<VLStoryData::Location> places(stories.storyLocation.begin(), stories.storyLocation.end());
        EXPECT_EQ(places.size(), VLStoryData::LocationCount - 1);
        EXPECT_FALSE(places.contains(VLStoryData::Location::DressingRoom));
        const std::set<VLStoryData::Situation> situations(stories.situation.begin(), stories.situation.end());
        EXPECT_EQ(situations.size(), 2u);
        for (const std::string& story : stories.storyDescription) {
            const std::vector<std::string>* offered = captions.GetDressDescriptions(story, gender);
            // The lookup yields a null pointer for a story without captions, so the test has to
            // stop here before the next line follows the pointer.
            ASSERT_TRUE(offered) << story;
            EXPECT_GE(offered->size(), 4u) << story;
        }
    }
}

TEST_F(WardrobeDataTest, AFaultNamesItsFileAndEntry) {
    struct Case {
        const char* file;
        std::function<void(Json&)> spoil;
        const char* fault;  // after "<file>: "
    };
    // Each row makes one fault, and the message must name the entry and the reason. Ids double as
    // list positions, so ID 6 at position 5 is a fault; erasing one Location leaves 15 of 16; with
    // 24 stories the highest repeat index is 23, so 24 is refused. A story copied from position 2
    // to 5 is reported at 5, the second place it stands.
    const Case cases[] = {
        {"FemaleWardrobeData.json", [](Json& j) { j["WardrobeList"][5]["ID"] = 6; },
         "WardrobeList[5].ID: 6 stands at position 5"},
        {"FemaleWardrobeData.json", [](Json& j) { j["WardrobeList"][41]["Type"] = "Top"; },
         "WardrobeList: item 41, a starter item of the female avatar, must be a Lips"},
        {"MaleWardrobeData.json", [](Json& j) { j["WardrobeList"][116]["Type"] = "Bottom"; },
         "WardrobeList: item 116, a starter item of the male avatar, must be a BottomInner"},
        {"MaleWardrobeData.json", [](Json& j) { j["WardrobeList"][3]["Location"].erase(0); },
         "WardrobeList[3].Location: has 15 entries, fewer than 16"},
        {"MaleWardrobeData.json", [](Json& j) { j["WardrobeList"][3]["SituationBonus"].push_back(true); },
         "WardrobeList[3].SituationBonus: has 3 entries, more than 2"},
        {"FemaleWardrobeData.json", [](Json& j) { j["WardrobeList"][7]["AvailableLevel"] = 16; },
         "WardrobeList[7].AvailableLevel: 16 is more than 15"},
        {"FemaleWardrobeData.json", [](Json& j) { j["WardrobeList"][56]["AdditionaSprites"].erase(1); },
         "WardrobeList[56].AdditionaSprites: has 1 entries, fewer than 2"},
        {"FemaleWardrobeData.json", [](Json& j) { j["WardrobeList"][9]["Colors"].erase("accent"); },
         "WardrobeList[9].Colors.accent: missing"},
        {"FemaleWardrobeData.json", [](Json& j) { j["WardrobeList"][9]["Colors"]["main"] = "pink"; },
         "WardrobeList[9].Colors.main: \"pink\" is no colour code (#rrggbb or #rrggbbaa)"},
        {"FemaleWardrobeData.json", [](Json& j) { j["WardrobeList"][9]["ImageSprite"] = ""; },
         "WardrobeList[9].ImageSprite: no sprite named"},
        {"FemaleWardrobeData.json", [](Json& j) { j["WardrobeList"][9]["GameSprite"] = "../../icons/coin"; },
         "WardrobeList[9].GameSprite: \"../../icons/coin\" is no sprite name (letters, digits, _ and -)"},
        {"MaleWardrobeData.json", [](Json& j) { j["PurchasedAtStart"][1] = 500; },
         "PurchasedAtStart: entry 1, 500, is no catalogue id"},
        {"LMCommonWardrobeData.json", [](Json& j) { j["Price"].erase(14); }, "Price: has 14 entries, fewer than 15"},
        {"VLGenderSpecificData.json", [](Json& j) { j["StoryRepeatingInitialIndex"][1] = 24; },
         "StoryRepeatingInitialIndex[1]: 24 is more than 23"},
        {"VLGenderSpecificData.json", [](Json& j) { j["FemaleSkinColor"].erase(3); },
         "FemaleSkinColor: has 3 entries, fewer than 4"},
        {"VLGenderSpecificData.json", [](Json& j) { j["WardrobeData"][0] = "../MaleWardrobeData"; },
         "WardrobeData[0]: \"../MaleWardrobeData\" is no asset name (letters, digits, _ and -)"},
        {"FemaleStoryData.json", [](Json& j) { j["storyLocation"].erase(0); },
         "storyLocation: has 23 entries, fewer than 24"},
        {"FemaleStoryData.json", [](Json& j) { j["storyDescription"][5] = j["storyDescription"][2]; },
         "storyDescription[5]: the story \"A sunny afternoon at the beach\" stands twice"},
        {"MaleStoryData.json", [](Json& j) { j["situation"][0] = "Sporty"; },
         "situation[0]: \"Sporty\" is not one of Formal, Casual"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The backup lies outside the wardrobe folder, so the loader doesn't meet it, and it is
        // overwritten in each round because the cases share the name.
        const std::filesystem::path original = dir / "original";
        std::filesystem::copy_file(dir / "wardrobe" / c.file, original, std::filesystem::copy_options::overwrite_existing);
        Edit(c.file, c.spoil);
        EXPECT_EQ(FaultOf(), File(c.file) + ": " + c.fault);
        // Faults must not add up: the loader reports one message per load, and one left from an
        // earlier case could hide the fault of the next.
        std::filesystem::copy_file(original, dir / "wardrobe" / c.file, std::filesystem::copy_options::overwrite_existing);
    }
    // Proves that the restored files load cleanly, so each message above came from its own edit
    // and not from the copied data.
    EXPECT_EQ(FaultOf(), "no fault");
}

// Every picture the data names is drawn with the colours its user gives: an item's pictures with the item's
// colours, the bodies and the hand with the skin tone, backgrounds and icons with none of their own.
TEST_F(WardrobeDataTest, EveryNamedPictureGetsTheColoursOfItsSlots) {
    const LMCommonWardrobeData common = LMCommonWardrobeData::Load(Shipped, ShippedArt);
    const VLLocationData backgrounds = VLLocationData::Load(Shipped / VLLocationData::DataFile, ShippedArt);
    const auto check = [](const std::string& name, const std::set<std::string>& given) {
        SCOPED_TRACE(name);
        const auto source = engine::SvgSource::Read(ShippedArt / WardrobeSpriteNames::File(name));
        // The test is one-sided: a slot in the picture without a colour is a fault, while a given
        // colour the picture doesn't use is fine. With an empty set the picture may have no slots
        // at all.
        for (const std::string& slot : source.Slots()) EXPECT_TRUE(given.contains(slot)) << slot;
    };
    for (const std::string& name : backgrounds.locationSprite) check(name, {});
    const VLGenderSpecificData& data = *common.GenderSpecificData;
    for (const auto* icons : {&data.HairIcon, &data.TopIcon, &data.BottomIcon, &data.ShoesIcon, &data.AccessoriesIcon,
                              &data.HairInvoiceIcon, &data.TopInvoiceIcon, &data.BottomInvoiceIcon,
                              &data.ShoesInvoiceIcon, &data.AccessoriesInvoiceIcon}) {
        for (const std::string& name : *icons) check(name, {});
    }
    for (const char* body : {AvatarLayers::FemaleBodySprite, AvatarLayers::MaleBodySprite, AvatarLayers::FemaleHandSprite}) {
        check(body, {AvatarLayers::SkinSlot});
    }
    for (const VLWardrobeData& catalogue : data.WardrobeData) {
        for (const WardrobeItem& item : catalogue.WardrobeList) {
            std::set<std::string> given;
            // Only the slot names matter here; which colour an item gives them makes no
            // difference.
            for (const auto& [slot, color] : item.Colors) given.insert(slot);
            for (const std::string& name : {item.ImageSprite, item.GameSprite, item.MaskSprite}) {
                // An empty name stands for no picture, so there is no file to read.
                if (!name.empty()) check(name, given);
            }
            for (const std::string& name : item.AdditionaSprites) check(name, given);
        }
    }
}

TEST_F(WardrobeDataTest, AMissingPictureIsNamedWhenTheArtIsChecked) {
    // The parent folder must exist first, because the copy below creates only the last level of
    // its target path.
    std::filesystem::create_directories(dir / "art");
    std::filesystem::copy(ShippedArt / "wardrobe", dir / "art" / "wardrobe");
    // Shows that the copied art is complete, so the fault found after the removal can only come
    // from the one deleted picture.
    EXPECT_EQ(FaultOf(dir / "art"), "no fault");
    std::filesystem::remove(dir / "art" / "wardrobe" / "MTie.svg");
    const std::string fault = FaultOf(dir / "art");
    // Only the start and end of the message are compared, which leaves the position of the item
    // open and lets the catalogue be reordered without touching this test.
    EXPECT_TRUE(fault.starts_with(File("MaleWardrobeData.json") + ": WardrobeList[")) << fault;
    EXPECT_TRUE(fault.ends_with(".GameSprite: the sprite \"MTie\" has no picture wardrobe/MTie.svg")) << fault;
    EXPECT_EQ(FaultOf(), "no fault") << "not looked up without the art folder";
}

}  // namespace
}  // namespace vellora
