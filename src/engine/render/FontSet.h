#pragma once
#include <SDL2/SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/FontFiles.h"

namespace engine {

// The open fonts of a set of font files, by face, weight and size, and the choice of face glyph by glyph: the
// interface face draws every character it has, the fallback face the ones it lacks. Main thread only.
class FontSet {
public:
    enum class Face { Primary, Fallback };

    // Characters of one face, with how far below the line's top their picture starts so that the baselines of
    // both faces line up.
    struct Segment {
        std::string text;
        TTF_Font* font = nullptr;
        Face face = Face::Primary;
        int baselineShift = 0;
    };

    explicit FontSet(FontFiles files);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    const FontFiles& Files() const { return files_; }

    // Sizes beyond this are drawn at this size; larger glyphs would only cost memory.
    static constexpr int MaxSize = 512;

    // The font of `face` at `size`, opened on first use; a bold face that will not open stands in with the
    // regular one. Null when neither opens (logged once a file).
    TTF_Font* Font(Face face, int size, bool bold);
    // The face that draws `codePoint`: the primary one when it has the glyph or the fallback lacks it too.
    Face FaceFor(char32_t codePoint, int size, bool bold);
    // `text` (UTF-8) cut where the face changes; empty when no font opens.
    std::vector<Segment> Split(const std::string& text, int size, bool bold);

    // The width in pixels of `text` drawn at `size`.
    int Width(const std::string& text, int size, bool bold);
    // How many bytes of `text`, whole characters from the start, fit in `width` pixels.
    std::size_t Fit(const std::string& text, int size, bool bold, int width);
    // The primary face's distance between lines, and the height of its glyph box.
    int LineSkip(int size, bool bold);
    int Height(int size, bool bold);

private:
    bool Covers(Face face, char32_t codePoint, int size, bool bold);
    // Whether the whole text is drawn by the primary face.
    bool AllPrimary(const std::string& text, int size, bool bold);

    FontFiles files_;
    bool hasFallback_;
    bool ttf_ = false;
    std::map<std::tuple<Face, bool, int>, TTF_Font*> fonts_;
    std::set<std::string> failed_;
    // Glyph coverage by (face, weight, code point); a table for ASCII, which most texts are.
    std::array<std::int8_t, 2 * 2 * 128> asciiCovered_{};
    std::unordered_map<std::uint64_t, bool> covered_;
};

}  // namespace engine
