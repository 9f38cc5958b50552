#include "engine/render/TextRasterizer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/SdlPointers.h"
#include "engine/render/TextMeasurer.h"
#include "engine/render/TextureCopier.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// An inline picture of a text, placed in the text's textures (pixels, y down from their top-left corner).
struct InlineSprite {
    std::string file;  // empty: a placeholder square in the text's colour
    SDL_Rect box{};
};

struct CachedText {
    Ref<const Text> owner;
    std::uint64_t revision = 0;
    int wrapWidth = 0;
    float pixelScale = 1.0f;
    std::uint64_t atlasRevision = 0;
    std::uint64_t fontGeneration = 0;
    // Characters in the text's own colour, drawn white and tinted when shown (so a colour change needs no new
    // rasterisation), and characters in colours of their own; either is null when it holds nothing.
    TexturePtr tinted;
    TexturePtr fixed;
    std::vector<InlineSprite> sprites;
    int width = 0;  // of the block the text takes, in canvas units
    int height = 0;
    // Of its textures, in pixels at the scale: drawn from the block's top-left corner, `textureX` further right.
    int textureWidth = 0;
    int textureHeight = 0;
    int textureX = 0;
};

// Characters drawn alike: one weight, one colour (none: the text's own, tinted when shown).
struct Look {
    bool bold = false;
    std::optional<Color> color;
    bool operator==(const Look&) const = default;
};

// Characters of one face rasterised, and where they go in the text's textures.
struct Stroke {
    SurfacePtr picture;
    int x = 0;
    int y = 0;
    bool fixed = false;  // in a colour of their own
};

// The font size a text of `size` is rasterised at `scale`.
int RasterSize(int size, float scale) {
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * scale)), 1, FontSet::MaxSize);
}

}  // namespace

struct TextRasterizer::Impl {
    SDL_Renderer* renderer;
    TextureCopier& copier;
    SpriteTexture sprites;
    ToPixels toPixels;
    std::unordered_map<const Text*, CachedText> texts;
    std::uint64_t rasterizations = 0;

    TexturePtr ToTexture(const SurfacePtr& layer) {
        if (!layer) return nullptr;
        TexturePtr texture = TextureCopier::MakeTexture(renderer, layer.get());
        if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        return texture;
    }

    // Rasterises `characters` of one look at font size `size` from (x, top), face by face.
    void Rasterize(const Text& text, const std::string& characters, const Look& look, int size, int x, int top,
                   std::vector<Stroke>& strokes) {
        FontSet& fonts = TextMeasurer::Shared().Fonts();
        const SDL_Color shown = ToSdl(look.color);
        const std::vector<FontSet::Segment> segments = fonts.Split(characters, size, look.bold);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const FontSet::Segment& segment = segments[i];
            SurfacePtr drawn(TTF_RenderUTF8_Blended(segment.font, segment.text.c_str(), shown));
            if (!drawn) {
                Log::Warning("Cannot draw the text of " + text.GetNode().Path() + ": " + TTF_GetError());
                return;
            }
            // Pieces do not overlap: each is copied as it is, transparent edges and all.
            SDL_SetSurfaceBlendMode(drawn.get(), SDL_BLENDMODE_NONE);
            strokes.push_back({std::move(drawn), x, top + segment.baselineShift, look.color.has_value()});
            if (i + 1 < segments.size()) x += fonts.Width(segment.text, size, look.bold);
        }
    }

    // The strokes copied into the text's two textures (tinted and fixed), which are at least `width` x `height`
    // pixels and as much larger as the strokes reach.
    void Compose(const Text& text, std::vector<Stroke>& strokes, int width, int height, CachedText& cached) {
        for (const Stroke& stroke : strokes) {
            width = std::max(width, stroke.x + stroke.picture->w);
            height = std::max(height, stroke.y + stroke.picture->h);
        }
        cached.textureWidth = width;
        cached.textureHeight = height;
        SurfacePtr layers[2];
        for (Stroke& stroke : strokes) {
            SurfacePtr& layer = layers[stroke.fixed ? 1 : 0];
            if (!layer) {
                layer.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
                if (!layer) {
                    Log::Warning("Cannot draw the text of " + text.GetNode().Path() + ": " + SDL_GetError());
                    return;
                }
            }
            SDL_Rect at{stroke.x, stroke.y, stroke.picture->w, stroke.picture->h};
            SDL_BlitSurface(stroke.picture.get(), nullptr, layer.get(), &at);
        }
        cached.tinted = ToTexture(layers[0]);
        cached.fixed = ToTexture(layers[1]);
    }

    static SDL_Color ToSdl(const std::optional<Color>& color) {
        if (!color) return {255, 255, 255, 255};
        return {Color::ToByte(color->r), Color::ToByte(color->g), Color::ToByte(color->b), Color::ToByte(color->a)};
    }

    // Most texts are one run of plain characters of the interface face that fits on a line: rasterised straight
    // into their texture, shaped once. The block has the width the measurer gives, so the result is what
    // breaking the text into lines would make of it; the picture, at the scale's font size, sits in it by the
    // text's alignment. False when the text is not such a one.
    bool DrawOneLine(Text& text, int wrapWidth, float scale, CachedText& cached) {
        const auto& runs = text.Runs();
        if (runs.size() != 1 || runs[0].kind != TextRun::Kind::Characters || runs[0].link >= 0) return false;
        const TextRun& run = runs[0];
        if (run.text.empty() || run.text.back() == ' ') return false;
        FontSet& fonts = TextMeasurer::Shared().Fonts();
        const bool bold = text.Bold() || run.bold;
        auto segments = fonts.Split(run.text, text.FontSize(), bold);
        if (segments.size() != 1 || segments[0].face != FontSet::Face::Primary) return false;
        const int width = fonts.Width(run.text, text.FontSize(), bold);
        if (width > wrapWidth) return false;
        TTF_Font* font = fonts.Font(FontSet::Face::Primary, RasterSize(text.FontSize(), scale), bold);
        SurfacePtr drawn(font ? TTF_RenderUTF8_Blended(font, run.text.c_str(), ToSdl(run.color)) : nullptr);
        if (!drawn) return false;
        ++rasterizations;
        cached.width = width;
        cached.height = fonts.LineSkip(text.FontSize(), text.Bold());
        cached.textureWidth = drawn->w;
        cached.textureHeight = drawn->h;
        cached.textureX = static_cast<int>(std::lround((static_cast<float>(width) * scale - drawn->w) *
                                                       AlignmentPoint(text.Alignment()).x));
        (run.color ? cached.fixed : cached.tinted) = ToTexture(drawn);
        TextLayout layout;
        layout.revision = text.Revision();
        layout.size = {static_cast<float>(cached.width), static_cast<float>(cached.height)};
        text.SetLayout(std::move(layout));
        return true;
    }

    const CachedText& TextTexture(Text& text, int wrapWidth, float scale) {
        TextMeasurer& measurer = TextMeasurer::Shared();
        CachedText& cached = texts[&text];
        // A new text at the address of a destroyed one starts afresh.
        bool stale = cached.owner.Get() != &text || cached.revision != text.Revision() ||
                     cached.wrapWidth != wrapWidth || cached.pixelScale != scale ||
                     cached.atlasRevision != SpriteAtlas::Revision() || cached.fontGeneration != measurer.Generation();
        if (!stale) return cached;
        cached = CachedText{};
        cached.owner = Ref<const Text>(&text);
        cached.revision = text.Revision();
        cached.wrapWidth = wrapWidth;
        cached.pixelScale = scale;
        cached.atlasRevision = SpriteAtlas::Revision();
        cached.fontGeneration = measurer.Generation();
        if (DrawOneLine(text, wrapWidth, scale, cached)) return cached;
        // Broken into lines and laid out in canvas units, as the layout measured it; rasterised at the scale.
        TextBlock block = measurer.Break(text.Runs(), {text.FontSize(), text.Bold()}, wrapWidth);
        if (block.lines.empty()) return cached;
        ++rasterizations;
        cached.width = block.width;
        cached.height = block.height;
        auto pixels = [scale](int units) { return static_cast<int>(std::lround(static_cast<float>(units) * scale)); };
        const int size = RasterSize(text.FontSize(), scale);

        TextLayout layout;
        layout.revision = text.Revision();
        layout.size = {static_cast<float>(cached.width), static_cast<float>(cached.height)};
        const float alignmentX = AlignmentPoint(text.Alignment()).x;
        std::vector<Stroke> strokes;
        for (std::size_t number = 0; number < block.lines.size(); ++number) {
            const TextLine& line = block.lines[number];
            const int offset = static_cast<int>(static_cast<float>(cached.width - line.width) * alignmentX);
            const int top = static_cast<int>(number) * block.lineSkip;
            for (const LinePiece& piece : line.pieces) {
                if (piece.run->link < 0) continue;
                Rect box{static_cast<float>(offset + piece.x),
                         static_cast<float>(cached.height - top - block.lineSkip), static_cast<float>(piece.width),
                         static_cast<float>(block.lineSkip)};
                layout.linkBoxes.push_back({piece.run->link, box});
            }
            // Neighbouring pieces of one look are drawn with one call.
            for (std::size_t first = 0; first < line.pieces.size();) {
                const LinePiece& start = line.pieces[first];
                const TextRun& run = *start.run;
                if (run.kind == TextRun::Kind::Sprite) {
                    const int left = offset + start.x, pictureTop = top + (block.lineSkip - block.pictureHeight) / 2;
                    cached.sprites.push_back({SpriteAtlas::Find(run.atlas, run.spriteIndex),
                                              {pixels(left), pixels(pictureTop),
                                               pixels(left + start.width) - pixels(left),
                                               pixels(pictureTop + block.pictureHeight) - pixels(pictureTop)}});
                    ++first;
                    continue;
                }
                auto lookOf = [&](const TextRun& of) {
                    std::optional<Color> color = of.link >= 0 ? text.LinkColor(of.link) : std::nullopt;
                    return Look{text.Bold() || of.bold, color ? color : of.color};
                };
                const Look look = lookOf(run);
                std::string joined;
                bool visible = false;
                std::size_t end = first;
                for (; end < line.pieces.size(); ++end) {
                    const LinePiece& next = line.pieces[end];
                    if (next.run->kind != TextRun::Kind::Characters || lookOf(*next.run) != look) break;
                    joined += next.text;
                    visible = visible || !next.blank;
                }
                first = end;
                if (!visible || cached.width <= 0) continue;
                Rasterize(text, joined, look, size, pixels(offset + start.x), pixels(top), strokes);
            }
        }
        Compose(text, strokes, pixels(cached.width), pixels(cached.height), cached);
        text.SetLayout(std::move(layout));
        return cached;
    }
};

TextRasterizer::TextRasterizer(SDL_Renderer* renderer, TextureCopier& copier, SpriteTexture sprites,
                               ToPixels toPixels)
    : impl_(std::make_unique<Impl>(Impl{renderer, copier, std::move(sprites), std::move(toPixels), {}, 0})) {}

TextRasterizer::~TextRasterizer() = default;

void TextRasterizer::Draw(Text& text, float alpha, const Rect& world, float pixelScale) {
    Color color = text.GetColor();
    float shownAlpha = color.a * alpha;
    if (!(shownAlpha > 0.0f)) return;
    // Wrap at the unscaled width, so scaling a text (a punch, a shake) does not rasterise it again.
    Vector2 scale = text.GetNode().WorldScale();
    if (!(scale.x > 0.0f) || !(scale.y > 0.0f)) return;
    int wrapWidth = std::max(1, static_cast<int>(std::lround(world.width / scale.x)));
    const CachedText& cached = impl_->TextTexture(text, wrapWidth, pixelScale);
    if (!cached.tinted && !cached.fixed && cached.sprites.empty()) return;
    SDL_FRect target = impl_->toPixels(text.Place(world, {cached.width * scale.x, cached.height * scale.y}));
    const SDL_FRect pictures{target.x + cached.textureX * scale.x, target.y, cached.textureWidth * scale.x,
                             cached.textureHeight * scale.y};
    SDL_Renderer* renderer = impl_->renderer;
    const Uint8 alphaByte = Color::ToByte(shownAlpha);
    const Uint8 r = Color::ToByte(color.r), g = Color::ToByte(color.g), b = Color::ToByte(color.b);
    if (SDL_Texture* tinted = cached.tinted.get()) {
        SDL_SetTextureColorMod(tinted, r, g, b);
        SDL_SetTextureAlphaMod(tinted, alphaByte);
        impl_->copier.Copy(tinted, nullptr, pictures);
    }
    if (SDL_Texture* fixed = cached.fixed.get()) {
        SDL_SetTextureColorMod(fixed, 255, 255, 255);
        SDL_SetTextureAlphaMod(fixed, alphaByte);
        impl_->copier.Copy(fixed, nullptr, pictures);
    }
    for (const InlineSprite& sprite : cached.sprites) {
        SDL_FRect box{target.x + sprite.box.x * scale.x, target.y + sprite.box.y * scale.y, sprite.box.w * scale.x,
                      sprite.box.h * scale.y};
        if (SDL_Texture* picture = sprite.file.empty() ? nullptr : impl_->sprites(sprite.file)) {
            SDL_SetTextureColorMod(picture, 255, 255, 255);
            SDL_SetTextureAlphaMod(picture, alphaByte);
            impl_->copier.Copy(picture, nullptr, box);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, r, g, b, alphaByte);
            SDL_RenderFillRectF(renderer, &box);
        }
    }
}

void TextRasterizer::ForgetDestroyed() {
    std::erase_if(impl_->texts, [](const auto& item) { return item.second.owner.Get() != item.first; });
}

std::uint64_t TextRasterizer::Rasterizations() const { return impl_->rasterizations; }

}  // namespace engine
