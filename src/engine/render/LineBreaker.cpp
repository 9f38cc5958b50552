/*
 * Lays runs out greedily, from left to right. Characters gathers the parts of a word in word_,
 * FlushWord decides whether the word goes on the current line, on a new one or through Split, and
 * Place puts each piece at x_ on the last line. Break moves the lines out at the end, so an object
 * serves one call. Pieces point into the runs passed in, which must outlive the result.
 */
#include "engine/render/LineBreaker.h"

#include <algorithm>

#include "engine/render/Utf8.h"

namespace engine {

// Starting with one line keeps lines_.back() valid everywhere, and a text without runs yields a
// single empty line.
LineBreaker::LineBreaker(int wrapWidth, LineMetrics& metrics) : wrapWidth_(wrapWidth), metrics_(metrics) {
    lines_.emplace_back();
}

std::vector<TextLine> LineBreaker::Break(const std::vector<TextRun>& runs) {
    // FitsWhole touches lines_ only once it is sure to succeed, so after a false the general path
    // starts clean.
    if (FitsWhole(runs)) return std::move(lines_);
    for (const TextRun& run : runs) {
        switch (run.kind) {
        // The pending word is flushed first because it belongs to the line being ended. Passing
        // false lets blanks that open the next line stay.
        case TextRun::Kind::LineBreak:
            FlushWord();
            NewLine(false);
            break;
        case TextRun::Kind::Sprite:
            // Flushing on both sides makes the picture a word of its own, so a line may break
            // before or after it even without a blank.
            FlushWord();
            word_.push_back({&run, {}, 0, metrics_.SpriteWidth(run), false});
            FlushWord();
            break;
        case TextRun::Kind::Characters:
            Characters(run);
            break;
        }
    }
    FlushWord();
    for (TextLine& line : lines_) {
        line.width = 0;
        // Ends the width at the last piece that isn't blank; a line of blanks alone gets 0.
        for (const LinePiece& piece : line.pieces) {
            if (!piece.blank) line.width = piece.x + piece.width;
        }
    }
    return std::move(lines_);
}

// Most texts are one run that fits on one line: measured once, as one piece (and its trailing blanks).
bool LineBreaker::FitsWhole(const std::vector<TextRun>& runs) {
    if (runs.size() != 1 || runs[0].kind != TextRun::Kind::Characters) return false;
    const TextRun& run = runs[0];
    std::size_t last = run.text.find_last_not_of(' ');
    if (last == std::string::npos) return false;
    std::string shown = run.text.substr(0, last + 1);
    int width = metrics_.Width(run, shown);
    if (width > wrapWidth_) return false;
    TextLine& line = lines_.back();
    line.width = width;
    line.pieces.push_back({&run, std::move(shown), 0, width, false});
    if (last + 1 < run.text.size()) {
        std::string blanks = run.text.substr(last + 1);
        int blankWidth = metrics_.Width(run, blanks);
        line.pieces.push_back({&run, std::move(blanks), width, blankWidth, true});
    }
    return true;
}

// Cuts the run into alternating stretches of blanks and other characters. The last word stays in
// word_ when the run ends, so "foo" in one style and "bar" in the next wrap as one word.
void LineBreaker::Characters(const TextRun& run) {
    const std::string& text = run.text;
    std::size_t at = 0;
    while (at < text.size()) {
        bool blank = text[at] == ' ';
        std::size_t end = at;
        while (end < text.size() && (text[end] == ' ') == blank) ++end;
        std::string part = text.substr(at, end - at);
        int width = metrics_.Width(run, part);
        if (blank) {
            FlushWord();
            // Blanks are placed without a width check: they may run past the edge, and the next
            // word then wraps.
            if (!(x_ == 0 && wrapped_)) Place({&run, std::move(part), 0, width, true});
        } else {
            word_.push_back({&run, std::move(part), 0, width, false});
        }
        at = end;
    }
}

// Places the word gathered so far (its parts may come from runs of different styles).
void LineBreaker::FlushWord() {
    if (word_.empty()) return;
    int width = 0;
    for (const LinePiece& part : word_) width += part.width;
    // With a wrap width of 100 and x_ at 70, a word of 40 moves to a new line. An empty line is
    // never left for another, since that would gain no room.
    if (x_ > 0 && x_ + width > wrapWidth_) NewLine(true);
    if (width <= wrapWidth_ - x_) {
        for (LinePiece& part : word_) Place(std::move(part));
    } else {
        for (LinePiece& part : word_) Split(std::move(part));
    }
    word_.clear();
}

// A part of a word too wide for a line, broken between characters.
void LineBreaker::Split(LinePiece part) {
    if (!part.run || part.text.empty()) {  // a picture cannot be broken
        if (x_ > 0 && x_ + part.width > wrapWidth_) NewLine(true);
        Place(std::move(part));
        return;
    }
    std::string rest = std::move(part.text);
    while (!rest.empty()) {
        std::size_t bytes = metrics_.Fit(*part.run, rest, std::max(0, wrapWidth_ - x_));
        // Nothing fits: on a started line, retry on a fresh one; on an empty line, one character
        // is taken anyway, or the loop would never end.
        if (bytes == 0) {
            if (x_ > 0) {
                NewLine(true);
                continue;
            }
            bytes = CodePointLength(rest, 0);  // a character wider than a whole line stands alone
        }
        std::string head = rest.substr(0, bytes);
        rest.erase(0, bytes);
        int width = metrics_.Width(*part.run, head);
        Place({part.run, std::move(head), 0, width, false});
        // No new line after the final head, so whatever follows the word can continue beside it.
        if (!rest.empty()) NewLine(true);
    }
}

void LineBreaker::Place(LinePiece piece) {
    piece.x = x_;
    x_ += piece.width;
    lines_.back().pieces.push_back(std::move(piece));
}

void LineBreaker::NewLine(bool wrapped) {
    lines_.emplace_back();
    x_ = 0;
    wrapped_ = wrapped;
}

}  // namespace engine
