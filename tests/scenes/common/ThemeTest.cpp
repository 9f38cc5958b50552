/*
 * Checks how a theme file is read and how its values reach the widgets. The loader treats two
 * kinds of mistake differently: a single value that is missing or of the wrong kind is logged and
 * replaced by the default, while a broken structure or an unknown key throws and stops the start.
 * The file tests write small JSON files to a temporary folder and read back the log or the
 * exception's text. A Look puts a theme and a sprite table in place for as long as it lives, and
 * the last test installs a theme by itself through Theme::Scoped.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "core/data/DataError.h"
#include "core/data/DataFolder.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/art/SpriteTable.h"
#include "engine/layout/LayoutElement.h"
#include "engine/layout/LayoutRebuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/common/Look.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class ThemeTest : public ::testing::Test {
protected:
    // Creates the parent folders first, so a name such as "art/sprites.json" works in an empty
    // folder. The stream is a temporary, closed at the end of its statement, so the text is on
    // disk before the path is returned. Writing a name again replaces the old content.
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path file = dir.Path() / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    }
    // The fault a theme of `text` stops start with.
    std::string FaultOf(const std::string& text) {
        // Catches DataError alone; an exception of another type passes through and fails the test.
        // A theme that loads gives "no fault", which holds none of the texts looked for, so it
        // fails the comparison with a readable message.
        try {
            Theme::Load(Write("theme.json", text));
        } catch (const DataError& fault) {
            return fault.what();
        }
        return "no fault";
    }

    testsupport::TempDir dir;
};

TEST_F(ThemeTest, TheGamesThemeAndSpriteTableLoadWithoutAWordAndAreInPlaceWhileTheLookLives) {
    // Made before the look, so that it catches what is logged during loading.
    testsupport::LogCapture log;
    {
        // The inner block ends the look's life, which lets the last check see the state after it.
        Look look(DataFolder::Find());
        const Theme& theme = Theme::Current();
        EXPECT_EQ(theme.ButtonStyle(ButtonKind::Danger).sprite, "ButtonDanger");
        EXPECT_EQ(theme.palette.at("primary"), *engine::ColorCode::Parse("#ff5c8a"));
        EXPECT_EQ(theme.toast.errorColor, theme.palette.at("danger"));
        ASSERT_NE(engine::SpriteTable::Current().Find(theme.switches.trackSprite), nullptr);
        for (const auto& button : theme.buttons) EXPECT_NE(engine::SpriteTable::Current().Find(button.sprite), nullptr);
    }
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, engine::Log::Level::Debug) << "a word about the game's own look: " << line.text;
    }
    EXPECT_EQ(engine::SpriteTable::Current().Find("ButtonPrimary"), nullptr) << "the table goes with the look";
}

TEST_F(ThemeTest, AValueOfTheWrongKindIsLoggedWithItsFileAndEntryAndTheDefaultKept) {
    testsupport::LogCapture log;
    // Good and bad values are mixed on purpose: body, the primary colour and the popup's width
    // must come through although their neighbours fall back. The fonts' heading and the whole
    // toast section are left out, to show that gaps are logged too.
    const fs::path file = Write("theme.json", R"({
        "palette": { "primary": "#123456", "ink": 7 },
        "fonts": { "title": "big", "body": 30 },
        "buttons": { "primary": { "sprite": "", "text": "primary", "height": -4, "depth": 6 } },
        "popup": { "overlay": "no such colour", "width": 400 }
    })");
    const Theme theme = Theme::Load(file);
    // A theme built without a file holds the defaults, so most comparisons do not repeat the
    // numbers here.
    const Theme defaults;
    EXPECT_EQ(theme.fonts.title, defaults.fonts.title);
    EXPECT_EQ(theme.fonts.body, 30);
    EXPECT_EQ(theme.palette.at("primary"), *engine::ColorCode::Parse("#123456"));
    EXPECT_EQ(theme.palette.at("ink"), defaults.palette.at("ink"));
    EXPECT_EQ(theme.ButtonStyle(ButtonKind::Primary).sprite, "ButtonPrimary");
    EXPECT_EQ(theme.ButtonStyle(ButtonKind::Primary).text, *engine::ColorCode::Parse("#123456"))
        << "a palette name reads the palette of the file";
    EXPECT_EQ(theme.ButtonStyle(ButtonKind::Primary).height, defaults.ButtonStyle(ButtonKind::Primary).height);
    EXPECT_EQ(theme.popup.overlay, defaults.popup.overlay);
    EXPECT_EQ(theme.popup.width, 400.0f);

    const std::string name = file.string();
    for (const std::string entry : {"palette.ink", "fonts.title", "fonts.heading", "buttons.primary.sprite",
                                    "buttons.primary.height", "popup.overlay", "toast: missing"}) {
        int lines = 0;
        // Adds 1 for each line that holds the file's path, a colon and the entry. Exactly one is
        // expected, so a fault that goes unreported fails, and so does one reported twice.
        for (const auto& line : log.Lines()) lines += line.text.find(name + ": " + entry) != std::string::npos;
        EXPECT_EQ(lines, 1) << entry;
    }
    EXPECT_TRUE(log.Contains("the theme's default 56 is used")) << "the default is named";
}

TEST_F(ThemeTest, AMalformedThemeStopsStartWithItsNameAndTheFault) {
    // In turn: text that breaks off, a root that is not an object, a section that is not an
    // object, a misspelt key, and a nested entry of the wrong kind. Unlike a bad value these are
    // not replaced by defaults, as the misspelt "titel" shows: it throws where a bad "title" is
    // only logged.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"{ \"fonts\": ", "theme.json"},
        {"[1, 2]", "expected an object"},
        {R"({ "toast": 5 })", "toast: expected an object"},
        {R"({ "fonts": { "titel": 30 } })", "titel"},
        {R"({ "buttons": { "primary": [] } })", "buttons.primary: expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string fault = FaultOf(c.text);
        EXPECT_THAT(fault, HasSubstr((dir.Path() / "theme.json").string()));
        EXPECT_THAT(fault, HasSubstr(c.fault));
    }
    // The sprite table stops start the same way, and leaves the theme as it was.
    Write("theme.json", "{}");
    // The theme beside it is an empty object, which loads with its defaults, so the fault has to
    // come from this table's colour.
    Write("art/sprites.json", R"({ "sprites": { "Card": { "file": "ui/card.svg", "colors": { "fill": "nope" } } } })");
    try {
        Look look(dir.Path());
        ADD_FAILURE() << "a malformed sprite table let the look load";
    } catch (const std::runtime_error& fault) {
        EXPECT_THAT(fault.what(), HasSubstr((dir.Path() / "art/sprites.json").string()));
        EXPECT_THAT(fault.what(), HasSubstr("Card"));
    }
}

// Needs a running engine to build widgets in, which the file tests do without.
class ThemedKitTest : public testsupport::EngineTest {};

TEST_F(ThemedKitTest, ThemeValuesReachABuiltButton) {
    // The default theme is changed first and installed afterwards. It must be in place before the
    // button is built and stay there while it is; the shared pointer also keeps the reference to
    // the danger style valid for the checks at the end.
    auto theme = std::make_shared<Theme>();
    Theme::Button& danger = theme->buttons[static_cast<std::size_t>(ButtonKind::Danger)];
    danger.sprite = "SomeButtonArt";
    danger.text = {0.1f, 0.2f, 0.3f, 1.0f};
    danger.height = 77.0f;
    theme->fonts.button = 31;
    Theme::Scoped installed(theme);

    engine::Node& root = TestScene().CreateRoot("Screen");
    root.Rect().Stretch();
    engine::Node& node = root.AddChild("Quit");
    UiFactory::Button(node, ButtonKind::Danger, "Quit", "IconClose");
    // Lays the tree out at once, without running a frame.
    engine::LayoutRebuilder::ForceRebuild(root);

    EXPECT_EQ(node.GetComponent<engine::Image>()->Sprite(), "SomeButtonArt");
    EXPECT_EQ(node.GetComponent<engine::LayoutElement>()->PreferredHeight(), 77.0f);
    const auto* label = node.Find("Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->GetText(), "Quit");
    EXPECT_EQ(label->FontSize(), 31);
    EXPECT_EQ(label->GetColor(), danger.text);
    EXPECT_EQ(node.Find("Icon")->GetComponent<engine::Image>()->Sprite(), "IconClose");
}

}  // namespace
}  // namespace vellora
