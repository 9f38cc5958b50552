/*
 * Checks text measurement against the font metrics, against pixels really drawn, and under
 * different sets of installed fonts. A Text asks the shared TextMeasurer for its size, and that
 * measurer works from a FontSet built on the files FontFiles::Find returns. Because the measurer
 * is shared by the whole process, the test that swaps its fonts has to put the usual ones back.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "UiPlacement.h"
#include "engine/Node.h"
#include "engine/render/FontFiles.h"
#include "engine/render/FontSet.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Text.h"

namespace {

using Face = engine::FontSet::Face;

const std::string Smile = "\u263A";  // in DejaVu Sans, not in Inter
const std::string Han = "\u4E2D";    // in neither

// A text on a node of its own: no engine, no renderer.
struct LooseText {
    // The node must be declared before the reference: members are initialised in this order, and
    // the component is added to the node.
    engine::Node node{"Label"};
    engine::Text& text = node.AddComponent<engine::Text>();

    // The default size of 20 matches the LineSkip(20, false) that line heights are compared with
    // below.
    explicit LooseText(const std::string& content, int size = 20) {
        text.SetFontSize(size);
        text.SetText(content);
    }
};

TEST(TextMeasureTest, ATextIsMeasuredWithoutARendererAndWrapsIntoMoreLinesWhenNarrower) {
    LooseText sentence("The quick brown fox jumps over the lazy dog");
    const float width = sentence.text.PreferredWidth();
    const float oneLine = sentence.text.PreferredHeight(width);
    EXPECT_GT(width, 200);
    EXPECT_EQ(oneLine, engine::TextMeasurer::Shared().Fonts().LineSkip(20, false));
    EXPECT_EQ(sentence.text.PreferredHeight(width + 100), oneLine);
    // Half the width needs at least two lines. Breaking between words can leave unused room at a
    // line's end, so a third line is allowed.
    EXPECT_GE(sentence.text.PreferredHeight(width / 2), 2 * oneLine);
    EXPECT_LE(sentence.text.PreferredHeight(width / 2), 3 * oneLine);
    EXPECT_GE(sentence.text.PreferredHeight(60), 5 * oneLine);

    // A word longer than the width is broken inside; its unwrapped width is all of it.
    LooseText word("Incomprehensibilities");
    EXPECT_GT(word.text.PreferredWidth(), 150);
    EXPECT_GE(word.text.PreferredHeight(50), 3 * oneLine);

    // Line breaks count; an empty text takes no room.
    LooseText lines("One\nTwo\n");
    // Two line breaks make three lines: the last is empty but still counts towards the height.
    EXPECT_EQ(lines.text.PreferredHeight(1000), 3 * oneLine);
    LooseText empty("");
    EXPECT_EQ(empty.text.PreferredWidth(), 0);
    EXPECT_EQ(empty.text.PreferredHeight(100), 0);

    // Bold and larger type are wider.
    LooseText bold("<b>The quick brown fox jumps over the lazy dog</b>");
    EXPECT_GT(bold.text.PreferredWidth(), width);
    // `width` was taken at size 20 and is not updated by this call, so it serves as the smaller
    // size's width in the next check.
    sentence.text.SetFontSize(30);
    EXPECT_GT(sentence.text.PreferredWidth(), width);
}

class DrawnTextTest : public testsupport::EngineTest {};

// What layout measures is what the renderer draws: a text given exactly its preferred width stays on one line.
TEST_F(DrawnTextTest, ATextGivenItsPreferredWidthIsDrawnOnOneLine) {
    auto offscreen = engine::Renderer::CreateOffscreen(540, 960);
    // Taken before the move, because the engine receives the pointer on the next line while the
    // test still has to read the pixels.
    engine::Renderer& renderer = *offscreen;
    engine->SetRenderStage(std::move(offscreen));
    auto& root = testsupport::ScreenRoot(TestScene(), "Canvas");
    auto& label = testsupport::Place(root, "Label", {10, 500, 1, 1}).AddComponent<engine::Text>();
    label.SetFontSize(24);
    label.SetColor({1, 1, 1, 1});
    // Regular, bold and fallback glyphs share the line, so any difference between measuring and
    // drawing in one of these runs could push the last word onto a second line.
    label.SetText("Friends, <b>notifications</b> and " + Smile + " settings");
    const float width = label.PreferredWidth(), height = label.PreferredHeight(width);
    // Exactly the preferred width, with no slack: a drawn line even slightly wider than the
    // measured one would wrap.
    label.GetNode().Rect().sizeDelta = {width, height};
    Frames(1);
    auto pixels = renderer.ReadPixels();
    bool inkOnSecondLine = false, inkOnFirstLine = false;
    for (int x = 10; x < 10 + static_cast<int>(width); ++x) {
        // Rows count upwards here, as in the node's frame, so a wrapped line would leave ink in
        // the band just below 500. Any red above zero counts as ink, which relies on a background
        // without red.
        for (int y = 500 - static_cast<int>(height); y < 500; ++y) inkOnSecondLine |= pixels.At(x, y)[0] > 0;
        for (int y = 500; y < 500 + static_cast<int>(height); ++y) inkOnFirstLine |= pixels.At(x, y)[0] > 0;
    }
    EXPECT_TRUE(inkOnFirstLine);
    EXPECT_FALSE(inkOnSecondLine);
}

// --- fonts

TEST(FontSetTest, InterDrawsWhatItHasAndDejaVuTheRest) {
    engine::FontFiles files = engine::FontFiles::Find();
    // Stops here if Inter is absent, since the face checks below assume it is the primary font.
    ASSERT_NE(files.regular.string().find("Inter"), std::string::npos) << "fonts-inter is not installed";
    EXPECT_TRUE(files.HasFallback());
    engine::FontSet fonts(files);
    EXPECT_EQ(fonts.FaceFor(U'A', 20, false), Face::Primary);
    EXPECT_EQ(fonts.FaceFor(U'\u263A', 20, false), Face::Fallback);
    EXPECT_EQ(fonts.FaceFor(U'\u263A', 20, true), Face::Fallback);
    EXPECT_EQ(fonts.FaceFor(U'\U0001F600', 20, false), Face::Fallback);  // an emoji DejaVu Sans has
    EXPECT_EQ(fonts.FaceFor(U'\u4E2D', 20, false), Face::Primary);       // neither has it: Inter's box
    auto segments = fonts.Split("ok " + Smile + Smile + " done", 20, false);
    // Neighbouring characters of one face share a segment: "ok ", the two smiles, " done". It is
    // an ASSERT because the next lines index into the result.
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].text, "ok ");
    EXPECT_EQ(segments[1].text, Smile + Smile);
    EXPECT_EQ(segments[1].face, Face::Fallback);
    EXPECT_EQ(segments[2].face, Face::Primary);
    int parts = 0;
    for (const auto& segment : segments) parts += fonts.Width(segment.text, 20, false);
    // The whole text must be as wide as its segments added up, otherwise drawing segment by
    // segment would drift from the measured width.
    EXPECT_EQ(fonts.Width("ok " + Smile + Smile + " done", 20, false), parts);
    EXPECT_EQ(fonts.Split("plain", 20, false).size(), 1u);
}

// A font folder holding only DejaVu Sans, as a system without fonts-inter.
void LinkDejaVu(const std::filesystem::path& folder) {
    // FontFiles::Find is expected to find the fonts in this subfolder of the folder it is given.
    auto place = folder / "truetype" / "dejavu";
    std::filesystem::create_directories(place);
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        // The links point to the machine's own DejaVu files, so these must be installed. Creating
        // a link that already exists throws, so the folder has to be fresh.
        std::filesystem::create_symlink(engine::FontFiles::Find().fallbackRegular.parent_path() / name, place / name);
    }
}

TEST(FontSetTest, WithoutInterDejaVuDrawsEverythingAndThatIsSaidOnce) {
    testsupport::TempDir dir;
    LinkDejaVu(dir.Path());
    // Must exist before Find runs, because the message about the missing Inter is logged during
    // that call.
    testsupport::LogCapture log;
    engine::FontFiles files = engine::FontFiles::Find({dir.Path()});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Inter"));
    EXPECT_EQ(files.regular, dir / "truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(files.bold, dir / "truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_FALSE(files.HasFallback());

    engine::TextMeasurer& measurer = engine::TextMeasurer::Shared();
    // A copy, not a reference, so that it still holds the usual files after SetFontFiles replaces
    // them.
    const engine::FontFiles usual = measurer.Fonts().Files();
    LooseText label("Hello " + Smile);
    const float withInter = label.text.PreferredWidth();
    measurer.SetFontFiles(files);
    // The smile came from the fallback while Inter was primary; now DejaVu Sans is itself the
    // primary face.
    EXPECT_EQ(measurer.Fonts().FaceFor(U'\u263A', 20, false), Face::Primary);
    EXPECT_NE(label.text.PreferredWidth(), withInter);  // measured again with the new fonts
    EXPECT_GT(label.text.PreferredWidth(), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
    // Later tests measure through the same shared object. The checks since the swap are EXPECTs,
    // so a failed one doesn't skip this line.
    measurer.SetFontFiles(usual);
}

TEST(FontSetTest, WithNoFontsTextsTakeNoRoomAndEachMissingFaceIsSaidOnce) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    engine::FontSet fonts(engine::FontFiles::Find({dir.Path()}));
    // Counted after Find, which may log lines of its own, so that the last check sees only what
    // using the fonts adds.
    const auto found = log.Lines().size();
    EXPECT_EQ(fonts.Width("Hello", 20, false), 0);
    EXPECT_EQ(fonts.Width("Hello", 30, true), 0);
    EXPECT_TRUE(fonts.Split("Hello", 20, false).empty());
    EXPECT_EQ(log.Lines().size(), found + 1);  // the one missing file, once
}

}  // namespace
