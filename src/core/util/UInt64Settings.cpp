/*
 * Stores unsigned 64-bit numbers as decimal text in the current settings and reads them back
 * through a strict parser. An absent key gives the fallback silently, while an unreadable text is
 * also logged.
 */
#include "core/util/UInt64Settings.h"

#include <charconv>

#include "engine/Log.h"
#include "platform/settings/Settings.h"

namespace vellora {

using platform::Settings;

bool UInt64Settings::Set(const std::string& key, std::uint64_t value) {
    return Settings::Current().SetString(key, std::to_string(value));
}

std::uint64_t UInt64Settings::Get(const std::string& key, std::uint64_t fallback) {
    auto& store = Settings::Current();
    if (!store.HasKey(key)) return fallback;
    auto value = Parse(store.GetString(key));
    if (value) return *value;
    engine::Log::Error("The stored setting " + key + " is not an unsigned 64-bit decimal number");
    return fallback;
}

std::uint64_t UInt64Settings::GetOrCreate(const std::string& key, std::uint64_t initial) {
    // The result of the write is not checked: if the key is still absent, Get returns `initial`
    // anyway.
    if (!Settings::Current().HasKey(key)) Set(key, initial);
    return Get(key, initial);
}

std::optional<std::uint64_t> UInt64Settings::Parse(std::string_view text) {
    // from_chars takes no sign, blanks or prefix for an unsigned decimal; it must also consume the whole text.
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // "12a" parses as 12 but stops at the "a", so the end check rejects it; a number of 2^64 or
    // more sets the error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace vellora
