#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace engine {

// A stretch of a text shown in one style: characters, an inline picture or a line break.
struct TextRun {
    enum class Kind { Characters, Sprite, LineBreak };

    Kind kind = Kind::Characters;
    std::string text;            // the characters (UTF-8); empty for a sprite or a break
    bool bold = false;
    std::optional<Color> color;  // from a colour tag; none: the text's own colour
    int link = -1;               // index in the links; -1 outside any
    std::string atlas;           // a sprite's atlas
    int spriteIndex = 0;         // a sprite's index in its atlas

    bool operator==(const TextRun&) const = default;
};

// A link's id and the shown characters it covers. Characters are counted in code points of what is shown; a
// sprite and a line break count as one each.
struct TextLink {
    std::string id;
    int firstCharacter = 0;
    int characterCount = 0;

    bool operator==(const TextLink&) const = default;
};

struct ParsedText {
    std::vector<TextRun> runs;
    std::vector<TextLink> links;
};

// Reads the tags of a rich text:
//   <b>…</b>                              bold
//   <color=#RRGGBB> or #RRGGBBAA …</color> a colour (colours nest)
//   <sprite=N>, <sprite="Name" index=N>   an inline picture of the default atlas, or of a named one
//   <link="id">…</link>                   a link (links do not nest: a new one ends the open one)
//   <br> and "\n"                         a line break
//   <noparse>…</noparse>                  shown as it stands, up to the first </noparse>
// Tag names are read in any case. A closing tag with nothing open does nothing; a tag left open runs to the end.
// Anything else between < and > (an unknown tag, a bad colour, a tag never closed by >) is shown as it stands.
class RichTextParser {
public:
    static ParsedText Parse(std::string_view text);
    // The text as it stands, broken only at "\n".
    static ParsedText Plain(std::string_view text);
};

}  // namespace engine
