#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Where a text sits in its rect; lines are aligned the same way horizontally.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A plain text (UTF-8) drawn in its rect, wrapped at the rect's width and at line breaks.
class Text : public Graphic {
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

    // Counts changes that need the text drawn afresh (not colour changes, which only tint it).
    std::uint64_t Revision() const { return revision_; }

private:
    void Changed();

    std::string text_;
    int fontSize_ = 14;
    bool bold_ = false;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
