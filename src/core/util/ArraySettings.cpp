/*
 * Packs integer and text lists into single strings for the settings store and unpacks them again.
 * The setters build a byte header that begins with a type tag, encode it through Base64 and hand
 * the result to the store in one SetString call; the getters look for the key, decode, test the
 * tag and rebuild the entries. Text entries stay outside the Base64, so only the lengths in the
 * header, measured by walking the text with CharacterAt, tell where one entry ends and the next
 * begins.
 */
#include "core/util/ArraySettings.h"

#include <optional>
#include <string_view>

#include "core/util/Base64.h"
#include "engine/Log.h"
#include "platform/settings/Settings.h"

namespace vellora {

using engine::Log;
using platform::Settings;

namespace {

constexpr std::uint8_t IntArrayType = 1;
constexpr std::uint8_t StringArrayType = 3;
// A length is stored in a single header byte, which cannot express more than this.
constexpr std::size_t MaxEntryLength = 255;

// The first character of `text` at `at`: its length in bytes and in UTF-16 code units. A byte that does not
// start a valid UTF-8 sequence stands alone, as one unit.
struct Character {
    std::size_t bytes;
    std::size_t units;
};

Character CharacterAt(std::string_view text, std::size_t at) {
    // Reading past the end gives 0, which is not a continuation byte, so a sequence cut short by
    // the end of the text falls through to the single-byte case.
    auto byte = [&](std::size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
    auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    unsigned lead = byte(0);
    // Lead bytes C0 and C1 could only begin overlong forms of ASCII, so the two-byte range starts
    // at C2.
    if (lead >= 0xC2 && lead <= 0xDF && continuation(1)) return {2, 1};
    if (lead >= 0xE0 && lead <= 0xEF) {
        unsigned low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        unsigned high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
        if (byte(1) >= low && byte(1) <= high && continuation(2)) return {3, 1};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After F0 a second byte below 90 would be overlong, and after F4 one above 8F would pass
        // U+10FFFF, the last code point.
        unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        // Four-byte characters lie above U+FFFF and need a surrogate pair in UTF-16, hence two
        // units.
        if (byte(1) >= low && byte(1) <= high && continuation(2) && continuation(3)) return {4, 2};
    }
    return {1, 1};
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        Character c = CharacterAt(text, at);
        at += c.bytes;
        units += c.units;
    }
    return units;
}

// The byte just past `units` UTF-16 code units from `at`; nullopt when the text ends first or the last unit
// would be half of a character.
std::optional<std::size_t> SkipUnits(std::string_view text, std::size_t at, std::size_t units) {
    while (units > 0) {
        if (at >= text.size()) return std::nullopt;
        Character c = CharacterAt(text, at);
        if (c.units > units) return std::nullopt;
        at += c.bytes;
        units -= c.units;
    }
    return at;
}

template <class T>
std::vector<T> Corrupt(const std::string& key) {
    Log::Error("Corrupt preference file for " + key);
    return {};
}

}  // namespace

bool ArraySettings::SetIntArray(const std::string& key, const std::vector<std::int32_t>& values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + 4 * values.size());
    bytes.push_back(IntArrayType);
    for (std::int32_t value : values) {
        auto bits = static_cast<std::uint32_t>(value);
        // The lowest byte goes first, so 258 is stored as 2, 1, 0, 0. Shifting the unsigned copy
        // keeps negative values well defined.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    return Settings::Current().SetString(key, Base64::Encode(bytes));
}

std::vector<std::int32_t> ArraySettings::GetIntArray(const std::string& key) {
    auto& store = Settings::Current();
    if (!store.HasKey(key)) return {};
    auto bytes = Base64::Decode(store.GetString(key));
    // Valid sizes are 1, 5, 9 and so on: the type byte, then four bytes for each integer. This is
    // what lets the loop below read i + 3 without a bounds check.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) return Corrupt<std::int32_t>(key);
    if ((*bytes)[0] != IntArrayType) {
        Log::Error(key + " is not a Int32 array");
        return {};
    }
    std::vector<std::int32_t> values;
    values.reserve((bytes->size() - 1) / 4);
    for (std::size_t i = 1; i < bytes->size(); i += 4) {
        std::uint32_t bits = 0;
        for (std::size_t j = 0; j < 4; ++j) bits |= std::uint32_t{(*bytes)[i + j]} << (8 * j);
        values.push_back(static_cast<std::int32_t>(bits));
    }
    return values;
}

bool ArraySettings::SetStringArray(const std::string& key, const std::vector<std::string>& values) {
    std::vector<std::uint8_t> header;
    header.reserve(1 + values.size());
    header.push_back(StringArrayType);
    std::string entries;
    for (const std::string& value : values) {
        std::size_t length = Utf16Length(value);
        if (length > MaxEntryLength) {
            Log::Error("Strings cannot be longer than 255 characters when setting " + key);
            return false;
        }
        header.push_back(static_cast<std::uint8_t>(length));
        entries += value;
    }
    return Settings::Current().SetString(key, Base64::Encode(header) + "|" + entries);
}

std::vector<std::string> ArraySettings::GetStringArray(const std::string& key) {
    auto& store = Settings::Current();
    if (!store.HasKey(key)) return {};
    const std::string text = store.GetString(key);
    // The Base64 alphabet has no '|', so the first bar ends the header even when the entries
    // contain bars of their own.
    std::size_t bar = text.find('|');
    // The shortest header, the type byte alone, is four characters of Base64; four or more decode to a byte at
    // least.
    if (bar == std::string::npos || bar <= 3) return Corrupt<std::string>(key);
    auto header = Base64::Decode(std::string_view(text).substr(0, bar));
    if (!header) return Corrupt<std::string>(key);
    if ((*header)[0] != StringArrayType) {
        Log::Error(key + " is not a string array");
        return {};
    }
    std::vector<std::string> values;
    values.reserve(header->size() - 1);
    std::size_t at = bar + 1;
    // Each length moves `at` to the start of the next entry. With lengths 2 and 1 and the entries
    // "abc", this yields "ab" and then "c"; a length of 0 yields an empty string and leaves `at`
    // where it is.
    for (std::size_t i = 1; i < header->size(); ++i) {
        auto end = SkipUnits(text, at, (*header)[i]);
        if (!end) return Corrupt<std::string>(key);
        values.push_back(text.substr(at, *end - at));
        at = *end;
    }
    return values;
}

}  // namespace vellora
