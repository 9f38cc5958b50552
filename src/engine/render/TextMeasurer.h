#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/FontFiles.h"
#include "engine/render/FontSet.h"
#include "engine/render/LineBreaker.h"
#include "engine/ui/RichTextParser.h"

namespace engine {

// How a text's characters are set: the size of its font and whether it is bold (a run can add bold).
struct TextStyle {
    int fontSize = 14;
    bool bold = false;
};

// A text broken into lines at a width, in pixels.
struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0;          // of the widest line
    int height = 0;         // every line's skip, blank lines too
    int lineSkip = 0;
    int pictureHeight = 0;  // inline pictures are this tall
};

// The font metrics of the process: breaks texts into lines and measures them with the fonts the renderer draws
// them with, so a layout can size a text without a renderer (headless, in tests) and a drawn text fills exactly
// the size its layout gave it. Main thread only.
class TextMeasurer {
public:
    // No wrapping but at line breaks.
    static constexpr int NoWrap = INT_MAX / 2;

    // The process's measurer; its fonts are found with FontFiles::Find when first needed.
    static TextMeasurer& Shared();

    // Measures and draws with `files` from now on; texts measured or drawn before are measured again.
    void SetFontFiles(FontFiles files);
    FontSet& Fonts();
    // Counts font changes, so that what was measured with other fonts is measured again.
    std::uint64_t Generation() const { return generation_; }

    // `runs` set in `style` and broken at `wrapWidth` (at least 1). No lines when no font opens.
    TextBlock Break(const std::vector<TextRun>& runs, TextStyle style, int wrapWidth);
    // The width of an inline picture of `file` drawn `height` tall: its own shape, or a square when the file is
    // empty or unreadable.
    int PictureWidth(const std::string& file, int height);

private:
    std::unique_ptr<FontSet> fonts_;
    std::uint64_t generation_ = 0;
    std::unordered_map<std::string, std::pair<int, int>> pictureSizes_;  // {0, 0}: unreadable
};

}  // namespace engine
