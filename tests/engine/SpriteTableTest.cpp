/*
 * Checks how a JSON sprite table becomes entries that hold file paths, slices and colours, and how
 * a malformed one is refused. The fixture writes each text into a temporary directory, and Load
 * reads it back with a small palette. Good input is checked through Find, bad input through the
 * exception's message.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/art/ColorCode.h"
#include "engine/art/SpriteTable.h"

namespace {

using engine::Color;
using engine::SpriteTable;

class SpriteTableTest : public ::testing::Test {
protected:
    // Each call overwrites the same sprites.json, so a returned path is good only until the next
    // call. The unnamed stream closes at the end of its statement, which puts the text on disk
    // before Load opens the file.
    std::filesystem::path Write(const std::string& text) {
        auto file = dir / "sprites.json";
        std::ofstream(file) << text;
        return file;
    }

    testsupport::TempDir dir;
    // "mauve" must stay out of this palette: a case below needs it to be an unknown colour name.
    const engine::Palette palette{{"surface", {1, 1, 1, 1}}, {"ink", {0, 0, 0, 1}}};
};

TEST_F(SpriteTableTest, EntriesResolveFilesColoursAndSlices) {
    auto table = SpriteTable::Load(Write(R"({ "sprites": {
        "IconHome": { "file": "icons/home.svg" },
        "PanelCard": { "file": "ui/card.svg", "slice": [24, 20, 24, 28],
                       "colors": { "fill": "surface", "edge": "#ff000080", "line": "#00FF00" } } } })"),
                                  palette);
    ASSERT_EQ(table.Entries().size(), 2u);
    const engine::SpriteEntry* home = table.Find("IconHome");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->file, dir.Path() / "icons/home.svg");
    EXPECT_FALSE(home->slice);
    const engine::SpriteEntry* card = table.Find("PanelCard");
    ASSERT_NE(card, nullptr);
    // The slice [24, 20, 24, 28] puts its second number, 20, in top and its fourth, 28, in bottom;
    // the two 24s are the sides.
    EXPECT_EQ(card->slice, (engine::Padding{.left = 24, .right = 24, .top = 20, .bottom = 28}));
    EXPECT_EQ(card->colors.at("fill"), (Color{1, 1, 1, 1}));
    // Compared as text because alpha 0x80 is 128/255, about 0.502, which has no tidy float to
    // write here.
    EXPECT_EQ(engine::ColorCode::Format(card->colors.at("edge")), "#ff000080");
    EXPECT_EQ(card->colors.at("line"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(table.Find("Nothing"), nullptr);
}

TEST_F(SpriteTableTest, AMalformedTableThrowsNamingTheFileAndTheEntry) {
    struct Case {
        const char* text;
        const char* fault;  // also in the message, beside the file's name
    };
    const Case cases[] = {
        {R"({ "sprites": { "A": { "file": "a.svg" }, )", "not valid JSON"},
        {R"({ "sprite": {} })", "\"sprites\""},
        {R"({ "sprites": { "A": "a.svg" } })", "sprite \"A\": not an object"},
        {R"({ "sprites": { "A": { "colors": {} } } })", "sprite \"A\": no \"file\""},
        {R"({ "sprites": { "A": { "file": 3 } } })", "sprite \"A\": \"file\""},
        {R"({ "sprites": { "A": { "file": "a.svg", "colors": ["ink"] } } })", "sprite \"A\": \"colors\""},
        {R"({ "sprites": { "A": { "file": "a.svg", "colors": { "fill": "mauve" } } } })", "\"fill\" (\"mauve\")"},
        {R"({ "sprites": { "A": { "file": "a.svg", "colors": { "fill": "#12345" } } } })", "\"fill\""},
        {R"({ "sprites": { "A": { "file": "a.svg", "slice": [1, 2, 3] } } })", "sprite \"A\": \"slice\""},
        {R"({ "sprites": { "A": { "file": "a.svg", "slice": [1, 2, -3, 4] } } })", "sprite \"A\": \"slice\""},
        {R"({ "sprites": { "A": { "file": "a.svg", "colours": {} } } })", "unknown key \"colours\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            SpriteTable::Load(Write(c.text), palette);
            // Reached only if Load returns. ADD_FAILURE doesn't end the test, so the remaining
            // cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            std::string message = error.what();
            EXPECT_NE(message.find("sprites.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
    // This name is never written, so it covers a file that can't be opened rather than one that
    // can't be parsed.
    EXPECT_THROW(SpriteTable::Load(dir / "missing.json", palette), std::runtime_error);
}

}  // namespace
