/*
 * Scans SVG text once for its size and its slot tokens, then makes any number of coloured copies
 * from that scan. Read loads the bytes and FromText records the size, the distinct slot names and
 * the tokens in text order. Fill relies on that order to copy the stretches between tokens, and
 * Rasterize hands the filled text to SDL_image. Tokens hold byte offsets, not views, so they stay
 * right when the text is moved or copied.
 */
#include "engine/art/SvgSource.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/art/ColorCode.h"

namespace engine {

namespace {

// The cast matters: std::isspace is undefined for negative values, which UTF-8 bytes can be where
// char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool IsSlotCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.';
}

// The opening tag of the root element, without its angle brackets; empty when there is none.
std::string_view RootTag(std::string_view text) {
    for (std::size_t at = text.find("<svg"); at != std::string_view::npos; at = text.find("<svg", at + 1)) {
        std::size_t after = at + 4;
        // The character after "<svg" must end the name, so a longer name that merely starts the
        // same way is passed over.
        if (after < text.size() && (IsSpace(text[after]) || text[after] == '>' || text[after] == '/')) {
            std::size_t end = text.find('>', after);
            if (end == std::string_view::npos) return {};
            return text.substr(after, end - after);
        }
    }
    return {};
}

// The value of attribute `name` in a tag's text.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A match counts only after white space, so looking for "width" skips "stroke-width".
        // RootTag's text starts right after "<svg", so even the first attribute has its space.
        if (at == 0 || !IsSpace(tag[at - 1])) continue;
        std::size_t next = at + name.size();
        while (next < tag.size() && IsSpace(tag[next])) ++next;
        if (next >= tag.size() || tag[next] != '=') continue;
        ++next;
        while (next < tag.size() && IsSpace(tag[next])) ++next;
        if (next >= tag.size() || (tag[next] != '"' && tag[next] != '\'')) continue;
        std::size_t close = tag.find(tag[next], next + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(next + 1, close - next - 1);
    }
    return std::nullopt;
}

// The numbers of a list such as a view box ("0 0 24 24" or "0,0,24,24"); an optional "px" after each.
std::vector<float> Numbers(std::string_view text) {
    std::vector<float> numbers;
    std::size_t at = 0;
    while (at < text.size()) {
        if (IsSpace(text[at]) || text[at] == ',') {
            ++at;
            continue;
        }
        float value = 0.0f;
        auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
        // One unreadable piece voids the whole list: "24px" gives 24, but "100%" reads 100, fails
        // at "%" and gives nothing, so it is not taken for a size.
        if (error != std::errc()) return {};
        at = static_cast<std::size_t>(end - text.data());
        if (text.substr(at, 2) == "px") at += 2;
        numbers.push_back(value);
    }
    return numbers;
}

// A view box of "0 0 24 24" gives 24 x 24. Without exactly four numbers there, width and height
// are used, and both must be single numbers.
Vector2 PictureSize(std::string_view text) {
    std::string_view tag = RootTag(text);
    if (auto box = Attribute(tag, "viewBox")) {
        std::vector<float> numbers = Numbers(*box);
        if (numbers.size() == 4) return {numbers[2], numbers[3]};
    }
    auto width = Attribute(tag, "width"), height = Attribute(tag, "height");
    if (width && height) {
        std::vector<float> w = Numbers(*width), h = Numbers(*height);
        if (w.size() == 1 && h.size() == 1) return {w[0], h[0]};
    }
    return {};
}

// The opacity attribute that goes with a colour attribute; empty for others.
std::string OpacityPartner(std::string_view attribute) {
    if (attribute == "fill" || attribute == "stroke") return std::string(attribute) + "-opacity";
    if (attribute == "stop-color") return "stop-opacity";
    return {};
}

}  // namespace

SvgSource SvgSource::Read(const std::filesystem::path& file) {
    std::error_code error;
    // Tested first because on some platforms a folder opens as a stream. For a missing file this
    // overload returns false instead of throwing, and the open below reports it.
    if (std::filesystem::is_directory(file, error)) throw std::runtime_error(file.string() + " is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    return FromText(std::move(text), file.string());
}

SvgSource SvgSource::FromText(std::string text, const std::string& name) {
    SvgSource source;
    source.size_ = PictureSize(text);
    // Written as "not above zero" so that a NaN, which from_chars accepts, is refused too.
    if (!(source.size_.x > 0.0f) || !(source.size_.y > 0.0f)) {
        throw std::runtime_error(name + " is not an SVG picture with a view box or a width and height");
    }
    std::string_view view(text);
    for (std::size_t at = view.find("{{"); at != std::string_view::npos; at = view.find("{{", at + 2)) {
        std::size_t end = at + 2;
        while (end < view.size() && IsSlotCharacter(view[end])) ++end;
        // An empty name, a character outside the slot set or a missing "}}" leaves the braces as
        // ordinary text: "{{ fill }}" is not a slot.
        if (end == at + 2 || view.substr(end, 2) != "}}") continue;
        std::string slot(view.substr(at + 2, end - at - 2));
        auto known = std::find(source.slots_.begin(), source.slots_.end(), slot);
        // For a new slot `known` is the end, so its distance equals the index the push_back below
        // will give it. The token is built first because push_back may invalidate `known`.
        Token token{at, end + 2 - at, static_cast<std::size_t>(known - source.slots_.begin()), 0, {}};
        if (known == source.slots_.end()) source.slots_.push_back(std::move(slot));
        // A whole attribute value: name="{{slot}}".
        std::size_t close = end + 2;
        // In fill="{{c}}" the token is at 6, the quotes at 5 and 11 and the "=" at 4, so the name
        // runs from 0 to 4. In style="fill:{{c}}" a colon precedes the token, so no opacity can be
        // attached.
        if (at >= 2 && close < view.size() && (view[at - 1] == '"' || view[at - 1] == '\'') &&
            view[close] == view[at - 1] && view[at - 2] == '=') {
            std::size_t nameEnd = at - 2, nameStart = nameEnd;
            while (nameStart > 0 && !IsSpace(view[nameStart - 1])) --nameStart;
            token.opacityAttribute = OpacityPartner(view.substr(nameStart, nameEnd - nameStart));
            token.valueEnd = close;
        }
        source.tokens_.push_back(std::move(token));
        at = end;
    }
    // Moved only now, since `view` reads from `text` throughout the scan.
    source.text_ = std::move(text);
    return source;
}

SDL_Surface* SvgSource::Rasterize(const std::map<std::string, Color>& colors, int width, int height) const {
    const std::string text = Fill(colors);
    // The stream reads `text` in place without copying, so `text` must outlive it.
    SDL_RWops* stream = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!stream) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, width, height);
    // The loader leaves the stream open, so it is closed here whether or not loading succeeded.
    SDL_RWclose(stream);
    return surface;
}

std::string SvgSource::Fill(const std::map<std::string, Color>& colors) const {
    std::string filled;
    filled.reserve(text_.size());
    // Offset of the first byte of text_ not yet written; it only moves forward.
    std::size_t copied = 0;
    for (const Token& token : tokens_) {
        filled.append(text_, copied, token.at - copied);
        const Color& color = colors.at(slots_[token.slot]);
        // Alpha is forced to 1 here, so transparency is carried only by the opacity attribute
        // added below.
        filled += ColorCode::Format({color.r, color.g, color.b, 1.0f});
        copied = token.at + token.length;
        if (token.opacityAttribute.empty() || Color::ToByte(color.a) == 255) continue;
        // Copies through the closing quote, so the new attribute lands after it: an alpha of 0.5
        // on a fill adds fill-opacity="0.500".
        filled.append(text_, copied, token.valueEnd + 1 - copied);
        char opacity[16];
        // Clamped to 0..1 with three decimals, the number takes five characters, so the buffer
        // cannot overflow. Unlike printf, to_chars writes a point in every locale.
        auto written = std::to_chars(opacity, opacity + sizeof opacity, std::clamp(color.a, 0.0f, 1.0f),
                                     std::chars_format::fixed, 3);
        filled += " " + token.opacityAttribute + "=\"" + std::string(opacity, written.ptr) + "\"";
        copied = token.valueEnd + 1;
    }
    filled.append(text_, copied);
    return filled;
}

}  // namespace engine
