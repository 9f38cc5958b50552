#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/ui/RichTextParser.h"

namespace engine {

// A piece of a laid-out line: characters of one run, or a run's picture; x and width in pixels.
struct LinePiece {
    const TextRun* run = nullptr;
    std::string text;
    int x = 0;
    int width = 0;
    bool blank = false;
};

struct TextLine {
    std::vector<LinePiece> pieces;
    int width = 0;  // without trailing blanks
};

// What breaking lines asks of the fonts.
class LineMetrics {
public:
    virtual ~LineMetrics() = default;
    // The width of `text`, characters of `run`.
    virtual int Width(const TextRun& run, const std::string& text) = 0;
    // How many bytes of `text`, whole characters from its start, fit in `width`.
    virtual std::size_t Fit(const TextRun& run, const std::string& text, int width) = 0;
    // The width of the picture of a sprite run.
    virtual int SpriteWidth(const TextRun& run) = 0;
};

// Breaks a text's runs into lines no wider than `wrapWidth`: at line breaks, before a word that would not fit,
// and inside a word wider than a line. Blanks that a wrap puts at the start of a line are dropped.
class LineBreaker {
public:
    LineBreaker(int wrapWidth, LineMetrics& metrics);

    std::vector<TextLine> Break(const std::vector<TextRun>& runs);

private:
    bool FitsWhole(const std::vector<TextRun>& runs);
    void Characters(const TextRun& run);
    void FlushWord();
    void Split(LinePiece part);
    void Place(LinePiece piece);
    void NewLine(bool wrapped);

    int wrapWidth_;
    LineMetrics& metrics_;
    std::vector<TextLine> lines_;
    std::vector<LinePiece> word_;
    int x_ = 0;
    bool wrapped_ = false;
};

}  // namespace engine
