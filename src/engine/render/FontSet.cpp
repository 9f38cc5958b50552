/*
 * Opens SDL_ttf fonts on demand, picks a face for each code point, and measures or cuts text
 * accordingly. Split, Width and Fit first learn from FaceFor which faces a text needs; that rests
 * on Covers, which asks a font obtained through Font and remembers the answer. The set owns the
 * fonts it opens, so the pointers it returns, including those in segments, are valid only while it
 * lives.
 */
#include "engine/render/FontSet.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/render/Utf8.h"

namespace engine {

// hasFallback_ reads the member files_, since the parameter has been moved from by then; this
// needs files_ to stay declared before hasFallback_.
FontSet::FontSet(FontFiles files) : files_(std::move(files)), hasFallback_(files_.HasFallback()) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("Cannot start the text renderer: ") + TTF_GetError());
    ttf_ = true;
}

FontSet::~FontSet() {
    // Fonts have to be closed before TTF_Quit. Null entries are openings that failed.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (ttf_) TTF_Quit();
}

TTF_Font* FontSet::Font(Face face, int size, bool bold) {
    // Clamped before the key is built, so sizes 600 and 900 share the entry for 512.
    size = std::clamp(size, 1, MaxSize);
    // The entry is added before opening and stays null on failure, so a file that won't open isn't
    // tried again at that size.
    auto [it, added] = fonts_.try_emplace({face, bold, size}, nullptr);
    if (added) {
        const auto& path = face == Face::Primary ? (bold ? files_.bold : files_.regular)
                                                 : (bold ? files_.fallbackBold : files_.fallbackRegular);
        if (!path.empty()) it->second = TTF_OpenFont(path.c_str(), size);
        // Remembered by path, not by size, so one bad file is logged once however many sizes ask
        // for it.
        if (!it->second && failed_.insert(path.string()).second) {
            Log::Error(path.empty() ? std::string("No font file was found: texts are not drawn")
                                    : "Cannot open the font " + path.string() + ": " + TTF_GetError());
        }
    }
    // The second call has bold false, so this recurses at most once.
    if (!it->second && bold) return Font(face, size, false);
    return it->second;
}

bool FontSet::Covers(Face face, char32_t codePoint, int size, bool bold) {
    // The code point fills the low 32 bits, the weight is bit 32 and the face starts at bit 33.
    // The size is left out, so an answer found at one size serves them all.
    const auto key = static_cast<std::uint64_t>(codePoint) | static_cast<std::uint64_t>(bold) << 32 |
                     static_cast<std::uint64_t>(face) << 33;
    // The table holds 128 entries for each face and weight: bold 'A' (65) in the fallback face is
    // at (1 * 2 + 1) * 128 + 65 = 449. An entry is 0 while unknown, 1 for covered and 2 for
    // lacking.
    std::int8_t* known =
        codePoint < 128 ? &asciiCovered_[(static_cast<std::size_t>(face) * 2 + bold) * 128 + codePoint] : nullptr;
    if (known && *known) return *known == 1;
    if (!known) {
        if (auto it = covered_.find(key); it != covered_.end()) return it->second;
    }
    TTF_Font* font = Font(face, size, bold);
    // A font that can't be opened covers nothing, and that answer is remembered as well.
    bool covers = font && TTF_GlyphIsProvided32(font, codePoint);
    if (known) {
        *known = covers ? 1 : 2;
    } else {
        covered_[key] = covers;
    }
    return covers;
}

FontSet::Face FontSet::FaceFor(char32_t codePoint, int size, bool bold) {
    // Control characters are never drawn; the primary face keeps them.
    if (!hasFallback_ || codePoint < 0x20 || Covers(Face::Primary, codePoint, size, bold)) {
        return Face::Primary;
    }
    return Covers(Face::Fallback, codePoint, size, bold) ? Face::Fallback : Face::Primary;
}

bool FontSet::AllPrimary(const std::string& text, int size, bool bold) {
    if (!hasFallback_) return true;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = CodePointLength(text, at);
        if (FaceFor(CodePointAt(text, at, length), size, bold) != Face::Primary) return false;
        at += length;
    }
    return true;
}

std::vector<FontSet::Segment> FontSet::Split(const std::string& text, int size, bool bold) {
    std::vector<Segment> segments;
    TTF_Font* primary = Font(Face::Primary, size, bold);
    if (!primary || text.empty()) return segments;
    auto add = [&](Face face, std::string part) {
        TTF_Font* font = face == Face::Primary ? primary : Font(face, size, bold);
        // Keeps every segment's font non-null, which Width and Fit rely on when they pass it to
        // SDL_ttf.
        if (!font) font = primary;
        // With a primary ascent of 20 and a fallback ascent of 23 the shift is -3: the fallback
        // picture starts 3 pixels higher and the baselines meet.
        segments.push_back({std::move(part), font, face, TTF_FontAscent(primary) - TTF_FontAscent(font)});
    };
    if (AllPrimary(text, size, bold)) {
        add(Face::Primary, text);
        return segments;
    }
    std::size_t start = 0;
    Face current = Face::Primary;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = CodePointLength(text, at);
        Face face = FaceFor(CodePointAt(text, at, length), size, bold);
        // The second condition prevents an empty leading segment when the very first character
        // already needs the fallback face.
        if (face != current && at > start) {
            add(current, text.substr(start, at - start));
            start = at;
        }
        current = face;
        at += length;
    }
    add(current, text.substr(start));
    return segments;
}

int FontSet::Width(const std::string& text, int size, bool bold) {
    int total = 0;
    if (AllPrimary(text, size, bold)) {
        if (TTF_Font* font = Font(Face::Primary, size, bold)) TTF_SizeUTF8(font, text.c_str(), &total, nullptr);
        return total;
    }
    for (const Segment& segment : Split(text, size, bold)) {
        int width = 0;
        TTF_SizeUTF8(segment.font, segment.text.c_str(), &width, nullptr);
        total += width;
    }
    return total;
}

std::size_t FontSet::Fit(const std::string& text, int size, bool bold, int width) {
    std::size_t bytes = 0;
    // A negative width is treated as no room at all.
    int room = std::max(0, width);
    for (const Segment& segment : Split(text, size, bold)) {
        int extent = 0, count = 0;
        TTF_MeasureUTF8(segment.font, segment.text.c_str(), room, &extent, &count);
        std::size_t fitted = 0;
        // SDL_ttf counts characters while callers need bytes: two fitted characters of "né" make 1
        // + 2 = 3 bytes.
        for (int i = 0; i < count && fitted < segment.text.size(); ++i) fitted += CodePointLength(segment.text, fitted);
        bytes += fitted;
        // Once a segment is cut, later ones must not be counted, or the result would no longer be
        // a run from the start of the text.
        if (fitted < segment.text.size()) break;
        room -= extent;
    }
    return bytes;
}

int FontSet::LineSkip(int size, bool bold) {
    TTF_Font* font = Font(Face::Primary, size, bold);
    return font ? TTF_FontLineSkip(font) : 0;
}

int FontSet::Height(int size, bool bold) {
    TTF_Font* font = Font(Face::Primary, size, bold);
    return font ? TTF_FontHeight(font) : 0;
}

}  // namespace engine
