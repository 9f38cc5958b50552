/*
 * Runs the catalogue command-line tool as a separate process on files in a temporary folder, and
 * checks its exit status, its messages and the files it leaves. Results of successful edits are
 * also read back through the game's own loaders, so tool and game have to agree on the format.
 * Failures come in two kinds: status 1 for bad file contents and status 2 for bad arguments. In
 * both, the files the command would have rewritten must keep their starting bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShellCommand.h"
#include "TempDir.h"
#include "core/data/DataFile.h"
#include "core/save/VLPlayerData.h"
#include "wardrobe/catalogue/VLWardrobeData.h"
#include "wardrobe/stories/VLStoryData.h"

namespace {

using testsupport::ShellCommand;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Location = vellora::VLStoryData::Location;
using Situation = vellora::VLStoryData::Situation;

// Only the program's path is quoted here. `arguments` reaches the shell as written, so callers
// quote their own file paths.
ShellCommand::Result Catalogue(const std::string& arguments) {
    return ShellCommand::Run(ShellCommand::Quoted(VELLORA_CATALOGUE) + " " + arguments);
}

// Binary mode keeps line endings as stored, which the byte comparisons rely on. A file that cannot
// be opened reads as empty text.
std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// the tool is started on it. An existing file is replaced.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// One shoe of the hand-written kind.
const char* const OneShoe = R"({
  "PurchasedAtStart": [0],
  "AvaliableAtStart": [],
  "WardrobeList": [
    {"ID": 0, "LocalPosition": [1, 2, 0], "LocalRotation": [0, 0, 0, 1], "ImageHeight": 150, "ImageWidth": 150, "ImageSprite": "FShoeTile", "Type": "Shoes", "AvailableLevel": 3, "PriceMultiplier": 0.9, "GameSprite": "FShoe", "MaskSprite": "", "AdditionaSprites": [], "Situation": [true, true], "SituationBonus": [false, false], "Location": [true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true], "LocationBonus": [false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false], "MoveWristFrontLayer": false, "ShirtHaveInner": false, "WearTie": true, "WearBoeTie": false, "SetDressForward": false, "Colors": {"main": "#6d4530", "shade": "#4e3223", "accent": "#ff5c8a"}}
  ]
}
)";

// Reads the catalogue with the game's own reader rather than as plain JSON, so its checks apply to
// what the tool wrote.
vellora::VLWardrobeData ReadAsTheGame(const fs::path& file) {
    return vellora::DataFile::Load(file, [](vellora::DataReader& root) {
        return vellora::VLWardrobeData::Read(root, vellora::VLPlayerData::followersRequired.size(),
                                             vellora::WardrobeSpriteNames(std::nullopt));
    });
}

// Starts from one shoe and adds a batch of two tops twice, so the list grows to 1 + 2 × 2 = 5
// items, which set-ids then numbers.
TEST(CatalogueTool, ABatchAddedTwiceIsAppendedTwiceAndSetIdsNumbersEveryItem) {
    testsupport::TempDir dir;
    const fs::path file = dir / "Wardrobe.json";
    Write(file, OneShoe);
    // Two display sprites but one worn sprite make the second item's GameSprite empty. The colours
    // are in quotes because a word starting with an unquoted # begins a shell comment.
    const std::string batch = "add-batch " + ShellCommand::Quoted(file) +
                              " --type Top --level 4 --price-multiplier 1.25 --display TopA,TopB --game TopAWorn"
                              " --width 140 --height 120.5 --position 3,-4,0 --rotation 0,0,0.5,0.5"
                              " --mask Mask1 --shirt-have-inner --colors '#111111,#222222,#333333'";
    // The same command has to append both times; an item equal to one already listed is not
    // skipped.
    for (int run = 0; run < 2; ++run) {
        const auto result = Catalogue(batch);
        ASSERT_EQ(result.status, 0) << result.output;
    }

    const Json written = Json::parse(Text(file));
    const Json& list = written.at("WardrobeList");
    // Stops the test on a wrong count, because the checks below index the list without a bounds
    // check.
    ASSERT_EQ(list.size(), 5u);
    // Ordered JSON compares members in sequence, so a changed key order would fail here too.
    EXPECT_EQ(list[0], Json::parse(OneShoe).at("WardrobeList")[0]) << "the item that stood there is kept as it was";
    for (std::size_t i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Json& item = list[i];
        // Appended items hold ID 0 until set-ids runs, the same ID as the shoe.
        EXPECT_EQ(item.at("ID"), 0);
        EXPECT_EQ(item.at("Type"), "Top");
        // Positions 1 and 3 hold each run's first sprite, 2 and 4 its second.
        EXPECT_EQ(item.at("ImageSprite"), i % 2 ? "TopA" : "TopB");
        EXPECT_EQ(item.at("GameSprite"), i % 2 ? "TopAWorn" : "") << "the worn list may be shorter";
        EXPECT_EQ(item.at("AvailableLevel"), 4);
        EXPECT_EQ(item.at("LocalPosition"), Json::parse("[3, -4, 0]"));
        EXPECT_EQ(item.at("LocalRotation"), Json::parse("[0, 0, 0.5, 0.5]"));
        EXPECT_EQ(item.at("ImageHeight"), 120.5);
        EXPECT_EQ(item.at("MaskSprite"), "Mask1");
        EXPECT_TRUE(item.at("ShirtHaveInner").get<bool>());
        // Flags not given on the command line are written as false, not left out: `at` would throw
        // on a missing key.
        EXPECT_FALSE(item.at("MoveWristFrontLayer").get<bool>());
        EXPECT_FALSE(item.at("WearTie").get<bool>());
        EXPECT_EQ(item.at("Colors").at("shade"), "#222222");
    }

    auto result = Catalogue("set-ids " + ShellCommand::Quoted(file));
    ASSERT_EQ(result.status, 0) << result.output;
    const auto catalogue = ReadAsTheGame(file);  // ids by position: the game reads it
    ASSERT_EQ(catalogue.WardrobeList.size(), 5u);
    // All five items had ID 0 before; now the item at position 4 has ID 4.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(catalogue.WardrobeList[i].ID, static_cast<int>(i));
    // Position 4 is the second top of the second run, so the options reached the last item added.
    EXPECT_FLOAT_EQ(catalogue.WardrobeList[4].PriceMultiplier, 1.25f);
    // The batch named no location, so the item has one false flag for each location.
    EXPECT_EQ(catalogue.WardrobeList[4].Location, std::vector<bool>(vellora::VLStoryData::LocationCount, false));
    EXPECT_EQ(catalogue.PurchasedAtStart, std::vector<std::int32_t>{0});
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1) << "no temporary left";
}

// Byte equality covers spacing, key order and number format as well as values. It also requires
// that the shipped file's IDs already equal the item positions, since set-ids would change them
// otherwise.
TEST(CatalogueTool, SetIdsOnTheShippedCatalogueRewritesItByteForByte) {
    testsupport::TempDir dir;
    const fs::path shipped = fs::path(VELLORA_SOURCE_DIR) / "data/wardrobe/MaleWardrobeData.json";
    // The tool rewrites its file in place, so it gets a copy and the source tree stays as it was.
    fs::copy_file(shipped, dir / "Male.json");
    const auto result = Catalogue("set-ids " + ShellCommand::Quoted(dir / "Male.json"));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(Text(dir / "Male.json"), Text(shipped));
}

// Captions by name: "Streets" is the story's "Street", a "Theatre" record keeps the story's location.
const char* const Captions = R"({
  "femaledata": {"femaledata_descriptions": [
    {"situations": "Downtown", "location": "Streets", "type": "Casual", "descriptions": ["a"]},
    {"situations": "Opera night", "location": "Theatre", "type": "Formal", "descriptions": ["b"]},
    {"situations": "Gala", "location": "Theatre", "type": "Formal", "descriptions": ["c"]},
    {"situations": "Hike", "location": "Mountain", "type": "Casual", "descriptions": ["d"]}
  ]},
  "maledata": {"maledata_descriptions": [
    {"situations": "Not for her", "location": "Gym", "type": "Casual", "descriptions": ["e"]}
  ]}
})";

// Four female captions replace two old stories, and the male record must not show up. Each caption
// supplies the description and the situation, and the location too when its name has a counterpart
// among the story locations.
TEST(CatalogueTool, StoriesTakeTheFemaleCaptionsByNameAndRunTwiceKeepTheListsOneLength) {
    testsupport::TempDir dir;
    const fs::path stories = dir / "Stories.json";
    // With two old stories, the first two captions land on existing entries and the last two
    // extend the lists.
    Write(stories, R"({"storyDescription": ["Old one", "Old two"], "storyLocation": ["Party", "Disco"],)"
                   R"( "situation": ["Formal", "Casual"]})");
    Write(dir / "Captions.json", Captions);
    // The second run starts from the first run's output. The lists must stay at four entries
    // instead of growing to eight, and the location kept for each Theatre record must not shift.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const auto result = Catalogue("stories " + ShellCommand::Quoted(stories) + " " +
                                      ShellCommand::Quoted(dir / "Captions.json"));
        ASSERT_EQ(result.status, 0) << result.output;
        const auto read = vellora::VLStoryData::Load(stories);  // equal lengths, or the game refuses it
        // The description comes from the caption's `situations` text, not from its `descriptions`
        // list.
        EXPECT_EQ(read.storyDescription, (std::vector<std::string>{"Downtown", "Opera night", "Gala", "Hike"}));
        // The second Theatre record is a new story: it keeps the first location.
        EXPECT_EQ(read.storyLocation,
                  (std::vector<Location>{Location::Street, Location::Disco, Location::College, Location::Mountain}));
        // Taken from the caption's `type`; the old order Formal, Casual is overwritten by Casual,
        // Formal for the first two stories.
        EXPECT_EQ(read.situation,
                  (std::vector<Situation>{Situation::Casual, Situation::Formal, Situation::Formal, Situation::Casual}));
    }
}

// Each case breaks one input file and expects a message that names the file and, where the JSON
// can be parsed, the place in it.
TEST(CatalogueTool, ABadFileIsNamedWithItsEntryAndLeftUntouched) {
    std::string badType = OneShoe;
    // The count 7 covers the word and both its quotes; the other replacements below count the same
    // way.
    badType.replace(badType.find("\"Shoes\""), 7, "\"Sandals\"");
    std::string unknownKey = OneShoe;
    unknownKey.replace(unknownKey.find("\"WearTie\""), 9, "\"WearTye\"");
    std::string duplicate = Captions;
    // Renames the third caption to the fourth's text, so the clash is reported at index 3, the
    // later of the two.
    duplicate.replace(duplicate.find("\"Gala\""), 6, "\"Hike\"");
    const struct {
        const char* name;
        std::string catalogue;
        // Empty stands for goodStories.
        std::string stories;
        // Empty stands for the shared Captions.
        std::string captions;
        // A part of the expected output, not the whole message.
        std::string fault;
    } cases[] = {
        {"not JSON", "{\"WardrobeList\": [", "", "", "Wardrobe.json: "},
        {"unknown type", badType, "", "", "Wardrobe.json: WardrobeList[0].Type: \"Sandals\" is not one of"},
        {"misspelt key", unknownKey, "", "", "Wardrobe.json: WardrobeList[0]"},
        {"stories of unequal lengths", OneShoe,
         R"({"storyDescription": ["a", "b"], "storyLocation": ["Party"], "situation": ["Formal", "Casual"]})",
         Captions, "Stories.json: storyLocation"},
        {"a story text twice", OneShoe, "", duplicate,
         "Captions.json: femaledata.femaledata_descriptions[3].situations: the story \"Hike\" stands twice"},
        {"unknown caption location", OneShoe, "",
         R"({"femaledata": {"femaledata_descriptions": [{"situations": "x", "location": "Moon", "type": "Casual",)"
         R"( "descriptions": []}]}, "maledata": {"maledata_descriptions": []}})",
         "Captions.json: femaledata.femaledata_descriptions[0].location"},
    };
    const std::string goodStories = R"({"storyDescription": ["a"], "storyLocation": ["Party"], "situation": ["Formal"]})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the file count below exact.
        testsupport::TempDir dir;
        Write(dir / "Wardrobe.json", c.catalogue);
        Write(dir / "Stories.json", c.stories.empty() ? goodStories : c.stories);
        Write(dir / "Captions.json", c.captions.empty() ? Captions : c.captions);
        // When neither stories nor captions are given, the catalogue is the broken file, so both
        // commands that edit it are tried. Otherwise the fault lies in the other two files and the
        // stories command runs.
        const std::vector<std::string> runs =
            c.captions.empty() && c.stories.empty()
                ? std::vector<std::string>{"set-ids " + ShellCommand::Quoted(dir / "Wardrobe.json"),
                                           "add-batch " + ShellCommand::Quoted(dir / "Wardrobe.json") +
                                               " --type Top --display A --width 1 --height 1"}
                : std::vector<std::string>{"stories " + ShellCommand::Quoted(dir / "Stories.json") + " " +
                                           ShellCommand::Quoted(dir / "Captions.json")};
        for (const auto& arguments : runs) {
            const auto result = Catalogue(arguments);
            EXPECT_EQ(result.status, 1) << result.output;
            EXPECT_NE(result.output.find(c.fault), std::string::npos) << result.output;
        }
        // Compared after all the case's commands have run, so a write by either of them would
        // show.
        EXPECT_EQ(Text(dir / "Wardrobe.json"), c.catalogue);
        EXPECT_EQ(Text(dir / "Stories.json"), c.stories.empty() ? goodStories : c.stories);
        // Just the three inputs: a failed run may not leave a temporary file behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 3);
    }
}

// The catalogue file itself is good here, so each failure comes from the arguments.
TEST(CatalogueTool, BadUseExits2WithTheUsageAndWritesNothing) {
    testsupport::TempDir dir;
    const std::string file = ShellCommand::Quoted(dir / "Wardrobe.json");
    Write(dir / "Wardrobe.json", OneShoe);
    // A complete command; several mistakes below add one bad option to it, while others leave out
    // a required one.
    const std::string batch = "add-batch " + file + " --type Top --display A --width 1 --height 1";
    // Pairs the arguments with a part of the expected message. Levels 0 and 16 lie just outside
    // the range 1 to 15. In the last entry every option is well formed, but a HandBag1 needs at
    // least two additional sprites and gets none. It is reported at WardrobeList[1], because the
    // shoe holds position 0, and still counts as bad use.
    const std::pair<std::string, std::string> mistakes[] = {
        {"", "a command is needed"},
        {"sort " + file, "unknown command"},
        {"set-ids", "unknown command or wrong number of files"},
        {"stories " + file, "wrong number of files"},
        {"add-batch " + file + " --display A --width 1 --height 1", "--type is needed"},
        {"add-batch " + file + " --type Top --width 1 --height 1", "--display is needed"},
        {"add-batch " + file + " --type Jacket --display A --width 1 --height 1", "\"Jacket\" is no item type"},
        {batch + " --level 16", "--level must be a whole number from 1 to 15"},
        {batch + " --level 0", "--level must be a whole number from 1 to 15"},
        {batch + " --position 1,2", "--position needs 3 numbers"},
        {batch + " --price-multiplier 1x", "--price-multiplier needs a number, not \"1x\""},
        {batch + " --game ../x", "\"../x\" is no sprite name"},
        {batch + " --mask", "--mask needs a value"},
        {batch + " --colour red", "unknown option \"--colour\""},
        {"add-batch " + file + " --type HandBag1 --display Bag --width 1 --height 1",
         "the batch would make a bad item: " + (dir / "Wardrobe.json").string() +
             ": WardrobeList[1].AdditionaSprites: has 0 entries, fewer than 2"},
    };
    for (const auto& [arguments, message] : mistakes) {
        const auto result = Catalogue(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_NE(result.output.find(message), std::string::npos) << result.output;
        // The usage text has to accompany the specific message for every mistake.
        EXPECT_NE(result.output.find("usage: vellora-catalogue"), std::string::npos);
    }
    // Checked once after all the mistakes, since a write by any of them would still show here.
    EXPECT_EQ(Text(dir / "Wardrobe.json"), OneShoe);
}

}  // namespace
