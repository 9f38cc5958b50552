/*
 * Turns a text into styled runs and a list of links in one pass from left to right. The parser
 * alternates between plain stretches and tags: a tag changes the current style or adds a sprite or
 * break, and each new run takes a copy of the style at that moment. A tag that is refused gives
 * back its '<' as a character, and reading goes on just behind it. Both entry points end in
 * Finish, which closes an open link and hands the result out.
 */
#include "engine/ui/RichTextParser.h"

#include <cctype>

#include "engine/ui/SpriteAtlas.h"

namespace engine {

namespace {

constexpr std::string_view NoparseEnd = "</noparse>";

// The cast matters for bytes above 127: tolower is undefined for negative values other than EOF.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// Takes `prefix` (in any case) off the front of `text`.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (text.size() < prefix.size() || !SameNoCase(text.substr(0, prefix.size()), prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::size_t FindNoCase(std::string_view text, std::string_view what, std::size_t from) {
    // A `from` at or past the end finds nothing, as the loop never starts.
    for (std::size_t at = from; at + what.size() <= text.size(); ++at) {
        if (SameNoCase(text.substr(at, what.size()), what)) return at;
    }
    return std::string_view::npos;
}

// A tag's value: a text in double quotes, or the characters up to a blank. Empty when malformed.
std::optional<std::string_view> TakeValue(std::string_view& text) {
    if (!text.empty() && text.front() == '"') {
        std::size_t close = text.find('"', 1);
        if (close == std::string_view::npos) return std::nullopt;
        // Takes the text between the quotes and leaves what follows: from `"Name" index=3` it
        // returns `Name` and leaves ` index=3`.
        std::string_view value = text.substr(1, close - 1);
        text.remove_prefix(close + 1);
        return value;
    }
    // What follows the blank stays in `text`, so a caller can refuse a tag with something left
    // over.
    std::size_t end = text.find(' ');
    if (end == std::string_view::npos) end = text.size();
    std::string_view value = text.substr(0, end);
    text.remove_prefix(end);
    return value;
}

// A picture index: decimal digits, small enough for any atlas.
std::optional<int> Index(std::string_view digits) {
    // Six digits give at most 999999, so the sum below cannot overflow an int.
    if (digits.empty() || digits.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> HexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    // Alpha starts at 1, so the form without it is opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters give three rounds and nine give four; the condition keeps both digits of
    // each pair inside the text.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = HexDigit(text[1 + i * 2]);
        int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

int CodePoints(std::string_view text) {
    int count = 0;
    for (char c : text) {
        // Counts every byte except UTF-8 continuation bytes, so a character of several bytes
        // counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// Serves one text only: the style, the open link and the character count build up as it reads, and
// Finish moves the output away.
class Parser {
public:
    ParsedText Plain(std::string_view text) {
        Characters(text);
        return Finish();
    }

    ParsedText Rich(std::string_view text) {
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t open = text.find('<', at);
            if (open == std::string_view::npos) open = text.size();
            Characters(text.substr(at, open - at));
            if (open == text.size()) break;
            at = Tag(text, open);
        }
        return Finish();
    }

private:
    // Reads the tag at `open` (a '<'); returns where reading goes on.
    std::size_t Tag(std::string_view text, std::size_t open) {
        std::size_t close = text.find('>', open + 1);
        // A '<' inside means this one starts no tag; the inner one may.
        std::size_t inner = text.find('<', open + 1);
        // In "1 < 2 <b>x" the first '<' meets another before any '>', so it is shown and the `<b>`
        // behind it still works.
        if (close == std::string_view::npos || (inner != std::string_view::npos && inner < close)) {
            Characters(text.substr(open, 1));
            return open + 1;
        }
        std::string_view body = text.substr(open + 1, close - open - 1);
        // Handled here and not in Apply, because it also consumes the text behind the tag.
        if (SameNoCase(body, "noparse")) {
            std::size_t end = FindNoCase(text, NoparseEnd, close + 1);
            if (end == std::string_view::npos) {
                Characters(text.substr(close + 1));
                return text.size();
            }
            Characters(text.substr(close + 1, end - close - 1));
            return end + NoparseEnd.size();
        }
        if (!Apply(body)) {
            // Only the '<' is put out; the rest of the tag is then read as plain characters, and
            // Characters joins it to the same run.
            Characters(text.substr(open, 1));
            return open + 1;
        }
        return close + 1;
    }

    // Applies a tag; false when it is none this parser knows.
    bool Apply(std::string_view body) {
        if (SameNoCase(body, "b")) {
            // A depth, not a flag: in `<b><b>x</b>y` the y is still bold.
            ++bold_;
        } else if (SameNoCase(body, "/b")) {
            if (bold_ > 0) --bold_;
        } else if (SameNoCase(body, "br")) {
            Break();
        } else if (SameNoCase(body, "/color")) {
            if (!colors_.empty()) colors_.pop_back();
        } else if (SameNoCase(body, "/link")) {
            EndLink();
        } else if (SameNoCase(body, "/noparse")) {
            // nothing open: nothing to end
        } else if (TakePrefix(body, "color=")) {
            auto value = TakeValue(body);
            // Anything left behind the value refuses the tag, so `<color=#FF0000 x>` is shown as
            // text.
            auto color = value && body.empty() ? HexColor(*value) : std::nullopt;
            if (!color) return false;
            colors_.push_back(*color);
        } else if (TakePrefix(body, "link=")) {
            auto value = TakeValue(body);
            if (!value || !body.empty()) return false;
            // Comes after the check, so a malformed link tag leaves the open link running, and
            // before `link_` is replaced, since EndLink writes the length through it.
            EndLink();
            link_ = static_cast<int>(out_.links.size());
            out_.links.push_back({std::string(*value), characters_, 0});
        } else if (TakePrefix(body, "sprite=")) {
            return Sprite(body);
        } else {
            return false;
        }
        return true;
    }

    bool Sprite(std::string_view body) {
        auto value = TakeValue(body);
        if (!value) return false;
        std::string atlas = SpriteAtlas::DefaultName;
        std::optional<int> index;
        // Nothing behind the value means it is itself the index, in the default atlas; otherwise
        // it names the atlas and `index=` must follow.
        if (body.empty()) {
            index = Index(*value);
        } else {
            while (!body.empty() && body.front() == ' ') body.remove_prefix(1);
            if (!TakePrefix(body, "index=")) return false;
            atlas = std::string(*value);
            index = Index(body);
        }
        // Nothing has been added up to here, so a refused sprite leaves no trace in the output.
        if (!index) return false;
        TextRun run = Styled(TextRun::Kind::Sprite);
        run.atlas = std::move(atlas);
        run.spriteIndex = *index;
        out_.runs.push_back(std::move(run));
        ++characters_;
        return true;
    }

    TextRun Styled(TextRun::Kind kind) const {
        TextRun run;
        run.kind = kind;
        run.bold = bold_ > 0;
        if (!colors_.empty()) run.color = colors_.back();
        run.link = link_;
        return run;
    }

    // Adds text in the current style, split at newlines: "a\nb" gives a run, a break and a run,
    // and counts three characters.
    void Characters(std::string_view text) {
        while (!text.empty()) {
            std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            if (!line.empty()) {
                TextRun run = Styled(TextRun::Kind::Characters);
                TextRun* last = out_.runs.empty() ? nullptr : &out_.runs.back();
                // Text in an unchanged style extends the last run, so pieces split by a refused
                // tag become one run again.
                if (last && last->kind == TextRun::Kind::Characters && last->bold == run.bold &&
                    last->color == run.color && last->link == run.link) {
                    last->text += line;
                } else {
                    run.text = std::string(line);
                    out_.runs.push_back(std::move(run));
                }
                characters_ += CodePoints(line);
            }
            if (end == std::string_view::npos) break;
            Break();
            text.remove_prefix(end + 1);
        }
    }

    void Break() {
        out_.runs.push_back(Styled(TextRun::Kind::LineBreak));
        ++characters_;
    }

    void EndLink() {
        if (link_ < 0) return;
        TextLink& link = out_.links[static_cast<std::size_t>(link_)];
        // A link opened after 4 characters and closed after 9 covers 5; until then its count stays
        // 0.
        link.characterCount = characters_ - link.firstCharacter;
        link_ = -1;
    }

    ParsedText Finish() {
        // Gives a link left open its length, up to the end of the text.
        EndLink();
        return std::move(out_);
    }

    ParsedText out_;
    int bold_ = 0;
    std::vector<Color> colors_;
    int link_ = -1;
    int characters_ = 0;
};

}  // namespace

ParsedText RichTextParser::Parse(std::string_view text) { return Parser().Rich(text); }

ParsedText RichTextParser::Plain(std::string_view text) { return Parser().Plain(text); }

}  // namespace engine
