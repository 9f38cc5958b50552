/*
 * Checks rich text at two levels. The parser tests turn markup into runs and links and compare
 * those with short expected strings or link lists, without an engine or a renderer. The fixture
 * tests put Text components on an offscreen renderer, step frames, and then count pixels by colour
 * or ask which link lies under a point. Pixels and link positions come from the last drawn frame,
 * so a change to a label has to be followed by Frames before its effect can be read.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "TestEngine.h"
#include "UiPlacement.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::TextLink;
using engine::TextRun;
using Rgb = std::array<std::uint8_t, 3>;

std::string Hex(const Color& color) {
    // Exactly enough room: '#', eight hex digits and the terminating null make 10. Opaque red
    // comes out as "#FF0000FF".
    char out[10];
    std::snprintf(out, sizeof out, "#%02X%02X%02X%02X", Color::ToByte(color.r), Color::ToByte(color.g),
                  Color::ToByte(color.b), Color::ToByte(color.a));
    return out;
}

// Runs as "style:text" joined by "|": b for bold, the colour, @link; sprites as [atlas/index], breaks as \n.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        // The bar goes in front of a run, so the result never ends in one. It depends on what has
        // been written so far, so a first run that prints nothing gets no bar after it.
        if (!out.empty()) out += "|";
        // The order is fixed, which the expected strings rely on: bold red text "rb" reads
        // "b#FF0000FF:rb". Link 0 is a real link, so only a negative index means none.
        std::string style = std::string(run.bold ? "b" : "") + (run.color ? Hex(*run.color) : "") +
                            (run.link >= 0 ? "@" + std::to_string(run.link) : "");
        if (!style.empty()) out += style + ":";
        switch (run.kind) {
        case TextRun::Kind::Characters:
            out += run.text;
            break;
        case TextRun::Kind::Sprite:
            out += "[" + run.atlas + "/" + std::to_string(run.spriteIndex) + "]";
            break;
        case TextRun::Kind::LineBreak:
            // Writes a backslash and the letter n, not a line break, so a break run can be told
            // from a character run that holds a newline.
            out += "\\n";
            break;
        }
    }
    return out;
}

// How the game escapes text that comes from other players.
std::string Escaped(const std::string& text) {
    std::string out;
    // Each '<' gets a noparse pair of its own, and other characters pass unchanged. "<b>" becomes
    // "<noparse><</noparse>b>", so no '<' of the input stands directly before the text that would
    // complete a tag.
    for (char c : text) out += c == '<' ? std::string("<noparse><</noparse>") : std::string(1, c);
    return out;
}

TEST(RichTextParserTest, ReadsTagsAndShowsEverythingElseAsItStands) {
    struct Case {
        std::string text, runs;
    };
    // Each case pairs markup with its Describe string. Styles nest: in "<b><b>x</b>y</b>z" the
    // inner close leaves y bold, and x and y share one run because their style is the same. A
    // closing tag with nothing to close disappears, so "<color=red>x</color>" shows its bad
    // opening tag but not its end. In "<b <b>x" the second '<' starts a new tag and turns what
    // came before into plain text.
    const std::vector<Case> cases = {
        {"Hello", "Hello"},
        {"<b>Hi</b> there", "b:Hi| there"},
        {"<B>Hi</B>", "b:Hi"},
        {"<color=#FF0000>r<b>rb</b><color=#00ff0080>g</color>r</color>n",
         "#FF0000FF:r|b#FF0000FF:rb|#00FF0080:g|#FF0000FF:r|n"},
        {"<color=\"#0645AD\">x", "#0645ADFF:x"},
        {"<b><b>x</b>y</b>z", "b:xy|z"},
        {"</b>x</color></link></noparse>", "x"},
        // Unknown tags and malformed ones show as typed.
        {"<i>x</i>", "<i>x</i>"},
        {"<color=red>x</color>", "<color=red>x"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<color=#FF0000 >x", "<color=#FF0000 >x"},
        {"a < b > c", "a < b > c"},
        {"<b", "<b"},
        {"<b <b>x", "<b |b:x"},
        {"<link>x</link>", "<link>x"},
        {"<sprite=x>", "<sprite=x>"},
        {"<sprite=\"Coin\">", "<sprite=\"Coin\">"},
        {"<sprite=1234567>", "<sprite=1234567>"},
        // Pictures and breaks.
        {"<sprite=3>", "[Default/3]"},
        {"<sprite=\"VelloraCoin\" index=0>5", "[VelloraCoin/0]|5"},
        {"<b><sprite=1></b>", "b:[Default/1]"},
        {"a\nb<br>c\n", "a|\\n|b|\\n|c|\\n"},
        // noparse shows everything up to the first </noparse>.
        {"<noparse><b>x</b></noparse>y", "<b>x</b>y"},
        {"<b><noparse></b></noparse>x</b>", "b:</b>x"},
        {"<noparse><b>", "<b>"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the streamed
    // markup tells which one failed.
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(engine::RichTextParser::Parse(c.text).runs), c.runs) << c.text;
    }
}

TEST(RichTextParserTest, EscapedTextCannotForgeTags) {
    for (std::string forged : {"<sprite=0>", "<color=#FF0000>red</color>", "<link=\"admin\">x</link>",
                               "<b>bold</b>", "</noparse><b>x", "<noparse>"}) {
        auto parsed = engine::RichTextParser::Parse(Escaped(forged));
        // Equality with the bare input proves more than the right characters. Describe would add a
        // bar or a style prefix, so the text must also have come back as one unstyled run, though
        // the escaping cut it into pieces.
        EXPECT_EQ(Describe(parsed.runs), forged);
        // Checked apart from the runs, because a link that covers no characters would not show in
        // the Describe string.
        EXPECT_TRUE(parsed.links.empty()) << forged;
    }
}

TEST(RichTextParserTest, LinksCoverTheirShownCharacters) {
    struct Case {
        std::string text;
        std::vector<TextLink> links;
    };
    // A link is its id, the index of its first character and its length. In the first case "Ann"
    // takes 0 to 2 and " and " takes 3 to 7, so "Bob" starts at 8. Opening a second link ends the
    // first, an empty link is kept with length 0, and a link tag inside noparse makes none.
    const std::vector<Case> cases = {
        {"<link=\"u1\">Ann</link> and <link=u2><b>Bob</b></link>", {{"u1", 0, 3}, {"u2", 8, 3}}},
        // Characters are code points; a picture and a break count one each.
        {"\xC3\xA9<sprite=0><link=\"x\">ab\nc</link>", {{"x", 2, 4}}},
        {"<link=a>x<link=b>y", {{"a", 0, 1}, {"b", 1, 1}}},
        {"<link=\"\"></link><noparse><link=c></noparse>", {{"", 0, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::RichTextParser::Parse(c.text).links, c.links) << c.text;
    // The bold tag splits the link's text into two runs, and both carry the same link index.
    EXPECT_EQ(Describe(engine::RichTextParser::Parse("<link=a>x <b>y</b></link>").runs), "@0:x |b@0:y");
}

class RichTextTest : public testsupport::EngineTest {
protected:
    RichTextTest() {
        auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
        // The plain pointer is taken before the move, since afterwards the local unique pointer is
        // empty. The engine owns the renderer, and the tests only borrow it.
        renderer = offscreen.get();
        engine->SetRenderStage(std::move(offscreen));
        root = &testsupport::ScreenRoot(TestScene(), "Canvas");
    }
    // Atlases are registered through static calls, not on the engine of one test, so they are
    // cleared here to keep "Coins" from reaching the next test.
    ~RichTextTest() override { engine::SpriteAtlas::Clear(); }

    engine::Text& Label(Rect rect, const std::string& text) {
        auto& label = testsupport::Place(*root, "Label", rect).AddComponent<engine::Text>();
        label.SetColor({1, 1, 1, 1});
        label.SetFontSize(24);
        label.SetText(text);
        return label;
    }

    // Pixels in `area` for which `match` holds.
    template <class Match>
    int Count(Rect area, Match match) {
        // Reads the whole picture back once, before the loops, rather than once for each pixel.
        auto pixels = renderer->ReadPixels();
        int count = 0;
        // The far edges are excluded: {20, 800, 500, 100} covers x from 20 to 519 and y from 800
        // to 899.
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
                if (match(pixels.At(x, y))) ++count;
            }
        }
        return count;
    }

    // The three colour classes cannot overlap, since each needs a channel above 200 that another
    // wants below 60. Glyph edges blended into the black background often fall in none of them, so
    // the tests ask for a minimum count and not an exact one.
    static bool Reddish(Rgb p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }
    static bool Whitish(Rgb p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
    static bool Greenish(Rgb p) { return p[1] > 200 && p[0] < 60 && p[2] < 60; }
    // Counts faint edge pixels too, since anything but pure black is ink.
    static bool Ink(Rgb p) { return p != Rgb{0, 0, 0}; }

    engine::Renderer* renderer = nullptr;
    engine::Node* root = nullptr;
};

TEST_F(RichTextTest, ColouredRunsKeepTheirColourWhileTheRestIsTinted) {
    Rect area{20, 800, 500, 100};
    auto& label = Label(area, "<color=#FF0000>Red</color> plain");
    Frames(1);
    EXPECT_GT(Count(area, Reddish), 20);
    EXPECT_GT(Count(area, Whitish), 20);
    label.SetColor({0, 1, 0, 1});  // tints only what has no colour of its own, without drawing the text again
    Frames(1);
    EXPECT_GT(Count(area, Reddish), 20);
    EXPECT_GT(Count(area, Greenish), 20);
    EXPECT_EQ(Count(area, Whitish), 0);
    // Still one after two frames: the tint was applied to text that had already been rasterized.
    // Turning rich text off changes the characters shown, and that brings the count to 2.
    EXPECT_EQ(renderer->TextRasterizations(), 1u);
    label.SetRichText(false);  // the tags show as characters, all in the text's colour
    Frames(1);
    EXPECT_EQ(Count(area, Reddish), 0);
    EXPECT_EQ(renderer->TextRasterizations(), 2u);
}

TEST_F(RichTextTest, BoldRunIsDrawnWider) {
    // The two areas have the same size and do not overlap (y from 800 to 859 and from 700 to 759),
    // so their ink counts can be compared directly.
    Rect plainArea{20, 800, 500, 60}, boldArea{20, 700, 500, 60};
    Label(plainArea, "Wide words");
    testsupport::Place(*root, "Bold", boldArea).AddComponent<engine::Text>();
    auto& bold = *root->Find("Bold")->GetComponent<engine::Text>();
    bold.SetColor({1, 1, 1, 1});
    bold.SetFontSize(24);
    bold.SetText("<b>Wide words</b>");
    Frames(1);
    // Bold has to cover over a tenth more pixels: with 1000 plain ones it needs at least 1101.
    // Multiplying before dividing keeps the integer arithmetic from losing the tenth.
    EXPECT_GT(Count(boldArea, Ink), Count(plainArea, Ink) * 11 / 10);
}

TEST_F(RichTextTest, InlinePictureIsTheRegisteredSpriteOrAPlaceholderSquare) {
    testsupport::TempDir dir;
    auto file = dir / "red.png";
    {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        // Must stop the test here, because the next line reads the surface's format.
        ASSERT_NE(picture, nullptr);
        SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
        ASSERT_EQ(IMG_SavePNG(picture, file.c_str()), 0);
        SDL_FreeSurface(picture);
    }
    Rect area{20, 800, 500, 100};
    auto& label = Label(area, "<sprite=\"Coins\" index=1>");
    label.SetColor({0, 1, 0, 1});
    Frames(1);
    // Nothing registered: a square of the text's colour, as tall as a line.
    int placeholder = Count(area, Greenish);
    // The bounds put the side of the square between 15 and 40 pixels, around the font size of 24,
    // without fixing the exact line height.
    EXPECT_GT(placeholder, 15 * 15);
    EXPECT_LT(placeholder, 40 * 40);
    EXPECT_EQ(Count(area, Reddish), 0);
    // The markup asks for index 1, so the file goes second and the first entry only fills index 0.
    // The label itself is not touched: the next frame has to notice the new atlas by itself, which
    // is the second rasterization counted below.
    engine::SpriteAtlas::Register("Coins", {"", file.string()});
    Frames(1);
    EXPECT_EQ(Count(area, Reddish), placeholder);  // the picture, untinted, in the same square
    EXPECT_EQ(Count(area, Greenish), 0);
    EXPECT_EQ(renderer->TextRasterizations(), 2u);
}

TEST_F(RichTextTest, LinkUnderAPointFollowsTheDrawnLayout) {
    Rect area{100, 500, 300, 200};  // top edge at y = 700
    auto& label = Label(area, "Plain\n<link=\"u1\">Linked</link> <link=\"u2\">Two</link>");
    ASSERT_EQ(label.Links().size(), 2u);
    // The links are known as soon as the text is set, but where they lie is known only after a
    // frame has laid the text out.
    EXPECT_EQ(label.FindLinkAt({105, 660}), -1);  // not drawn yet
    Frames(1);
    // With the top edge at 700, y = 690 is 10 below it and falls in the first line, 660 is 40
    // below it and falls in the second, and 600 is under both.
    EXPECT_EQ(label.FindLinkAt({105, 690}), -1);  // the first line
    EXPECT_EQ(label.FindLinkAt({105, 660}), 0);   // the second
    EXPECT_EQ(label.FindLinkAt({395, 660}), -1);  // past its end
    EXPECT_EQ(label.FindLinkAt({105, 600}), -1);  // below the text
    int second = -1;
    // Walks right along the second line in steps of 2 until link 1 turns up, passing over link 0
    // and the gap between them. The exact start of "Two" depends on glyph widths, so it is
    // searched for and not written down.
    for (float x = 105; x < 400 && second < 1; x += 2) second = label.FindLinkAt({x, 660});
    EXPECT_EQ(second, 1);

    label.SetAlignment(engine::TextAlignment::UpperRight);
    Frames(1);
    EXPECT_EQ(label.FindLinkAt({105, 660}), -1);
    // Aligned right, the second line ends at x = 400, so 395 now falls in its last word, which is
    // link 1, and the left end of the line is empty.
    EXPECT_EQ(label.FindLinkAt({395, 660}), 1);

    label.SetText("Plain\nplain");  // changed: nothing found until drawn again
    EXPECT_TRUE(label.Links().empty());
    EXPECT_EQ(label.FindLinkAt({395, 660}), -1);
}

TEST_F(RichTextTest, RecolouredLinkIsDrawnInItsNewColourAndRestored) {
    Rect area{100, 500, 300, 200};
    auto& label = Label(area, "Plain <link=\"u1\">Linked</link>");
    Frames(1);
    EXPECT_EQ(Count(area, Reddish), 0);
    label.SetLinkColor(0, {1, 0, 0, 1});
    EXPECT_EQ(label.LinkColor(0), (Color{1, 0, 0, 1}));
    Frames(1);
    EXPECT_GT(Count(area, Reddish), 20);
    EXPECT_GT(Count(area, Whitish), 20);  // "Plain" keeps its colour
    label.RestoreLinkColor(0);
    // The link's colour is optional: empty means that the link has no colour set for it and is
    // drawn like the text around it.
    EXPECT_FALSE(label.LinkColor(0));
    Frames(1);
    EXPECT_EQ(Count(area, Reddish), 0);
    // The label has one link, index 0, so 1 is just past the end and -1 just before the start.
    EXPECT_THROW(label.SetLinkColor(1, {1, 0, 0, 1}), std::out_of_range);
    EXPECT_THROW(label.RestoreLinkColor(-1), std::out_of_range);
}

}  // namespace
