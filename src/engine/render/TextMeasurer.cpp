/*
 * Breaks runs of text into lines and measures them in whole pixels. Break takes the line height
 * from the font set and hands the runs to a LineBreaker, with FontMetrics as the adapter that
 * answers width questions from the same font set and picture cache. The fonts are created on first
 * use unless SetFontFiles has supplied them.
 */
#include "engine/render/TextMeasurer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/SpriteAtlas.h"

namespace engine {

namespace {

class FontMetrics : public LineMetrics {
public:
    FontMetrics(TextMeasurer& measurer, TextStyle style, int pictureHeight)
        : measurer_(measurer), style_(style), pictureHeight_(pictureHeight) {}

    int Width(const TextRun& run, const std::string& text) override {
        return measurer_.Fonts().Width(text, style_.fontSize, style_.bold || run.bold);
    }
    std::size_t Fit(const TextRun& run, const std::string& text, int width) override {
        return measurer_.Fonts().Fit(text, style_.fontSize, style_.bold || run.bold, width);
    }
    int SpriteWidth(const TextRun& run) override {
        return measurer_.PictureWidth(SpriteAtlas::Find(run.atlas, run.spriteIndex), pictureHeight_);
    }

private:
    TextMeasurer& measurer_;
    TextStyle style_;
    int pictureHeight_;
};

}  // namespace

TextMeasurer& TextMeasurer::Shared() {
    static TextMeasurer measurer;
    return measurer;
}

void TextMeasurer::SetFontFiles(FontFiles files) {
    // The previous set is destroyed here, so a reference obtained from Fonts() must not be kept
    // across this call.
    fonts_ = std::make_unique<FontSet>(std::move(files));
    // TextRasterizer stores this number with each cached text and rasterises again once it
    // differs.
    ++generation_;
}

FontSet& TextMeasurer::Fonts() {
    if (!fonts_) fonts_ = std::make_unique<FontSet>(FontFiles::Find());
    return *fonts_;
}

TextBlock TextMeasurer::Break(const std::vector<TextRun>& runs, TextStyle style, int wrapWidth) {
    TextBlock block;
    // The empty block keeps zero sizes, and TextRasterizer draws nothing for it.
    if (runs.empty() || !Fonts().Font(FontSet::Face::Primary, style.fontSize, style.bold)) return block;
    block.lineSkip = Fonts().LineSkip(style.fontSize, style.bold);
    block.pictureHeight = Fonts().Height(style.fontSize, style.bold);
    FontMetrics metrics(*this, style, block.pictureHeight);
    block.lines = LineBreaker(std::max(1, wrapWidth), metrics).Break(runs);
    for (const TextLine& line : block.lines) block.width = std::max(block.width, line.width);
    block.height = static_cast<int>(block.lines.size()) * block.lineSkip;
    return block;
}

int TextMeasurer::PictureWidth(const std::string& file, int height) {
    if (file.empty()) return height;
    // The {0, 0} entry goes in before loading, so an unreadable file is tried once and then stays
    // a square.
    auto [it, added] = pictureSizes_.try_emplace(file, 0, 0);
    if (added) {
        // Read once for its shape; the renderer loads and logs the picture it draws.
        if (SDL_Surface* picture = IMG_Load(file.c_str())) {
            it->second = {picture->w, picture->h};
            SDL_FreeSurface(picture);
        }
    }
    auto [width, pictureHeight] = it->second;
    if (width <= 0 || pictureHeight <= 0) return height;
    // A 64 x 32 picture at height 20 gives 20 * 64 / 32 = 40; a 2 x 100 one gives 0.4, rounds to 0
    // and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * width / pictureHeight)));
}

}  // namespace engine
