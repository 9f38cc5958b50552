#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Alignment.h"
#include "engine/Geometry.h"
#include "engine/layout/LayoutSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextParser.h"

namespace engine {

// Where a text sits in its rect; lines are aligned the same way horizontally.
using TextAlignment = Alignment;

// Where the renderer laid a text out: the size of the drawn block and the boxes of its links' pieces, in units of
// the unscaled text, from the block's bottom-left corner (y up).
struct TextLayout {
    struct LinkBox {
        int link = -1;
        Rect box;
    };

    std::uint64_t revision = 0;  // the revision of the text it was made for
    Vector2 size;
    std::vector<LinkBox> linkBoxes;
};

// A text (UTF-8) drawn in its rect, wrapped at the rect's width and at line breaks. Rich text (on by default)
// reads the tags of RichTextParser; the text is parsed once per change.
//
// For layout it asks for its preferred size: the width of its longest line unwrapped, and the height of its lines
// wrapped at the width it is given, measured with the fonts and the line breaking it is drawn with (TextMeasurer),
// and kept until the text, the fonts or the width change. A change of it marks its layout for rebuilding.
class Text : public Graphic, public LayoutSource {
public:
    Text() : Graphic(Color{0.0f, 0.0f, 0.0f, 1.0f}) {}

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);

    int FontSize() const { return fontSize_; }
    // At least 1.
    void SetFontSize(int size);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);

    bool RichText() const { return richText_; }
    // Off: the text is shown as it stands, tags and all.
    void SetRichText(bool rich);

    const std::vector<TextRun>& Runs() const { return parsed_.runs; }
    const std::vector<TextLink>& Links() const { return parsed_.links; }

    // Shows the characters of link `link` in `color` in place of their own, until restored or the text changes.
    // `link` must index Links(); others throw std::out_of_range.
    void SetLinkColor(int link, Color color);
    void RestoreLinkColor(int link);
    // The colour link `link` shows in place of its own; none when it shows its own.
    std::optional<Color> LinkColor(int link) const;

    // The index in Links() of the link drawn under `point` (canvas units); -1 when none, or when the text has
    // not been drawn since it changed.
    int FindLinkAt(Vector2 point) const;

    // Where a drawn block of `size` sits in `world` by the alignment.
    Rect Place(Rect world, Vector2 size) const;
    // Set by the renderer each time it lays the text out.
    void SetLayout(TextLayout layout) { layout_ = std::move(layout); }

    // Counts changes that need the text drawn afresh (not colour changes, which only tint it).
    std::uint64_t Revision() const { return revision_; }

    // The width of the text broken only at its line breaks, in canvas units; 0 for an empty text.
    float PreferredWidth() const;
    // The height of the text wrapped at `width`; 0 for an empty text.
    float PreferredHeight(float width) const;
    // The preferred width, and the preferred height at the node's width.
    float PreferredSize(Axis axis) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What was measured, and for which revision, fonts and inline pictures.
    struct Measured {
        std::uint64_t revision = 0;
        std::uint64_t fonts = 0;
        std::uint64_t atlas = 0;
        float width = -1.0f;  // unwrapped; negative: not measured
        int wrapWidth = -1;   // that the height was measured at
        float height = 0.0f;
    };

    // The measurements, dropped when they were made for another revision, fonts or pictures.
    Measured& Current() const;
    void Changed();
    void Parse();
    std::size_t LinkIndex(int link) const;

    std::string text_;
    int fontSize_ = 14;
    bool bold_ = false;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    bool richText_ = true;
    ParsedText parsed_;
    std::vector<std::optional<Color>> linkColors_;  // one a link
    TextLayout layout_;
    std::uint64_t revision_ = 0;
    mutable Measured measured_;
};

}  // namespace engine
