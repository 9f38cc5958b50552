#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vellora {

// Unsigned 64-bit numbers in the current device's stored settings (tick stamps, waits in milliseconds, large
// counts), which hold only 32-bit integers: kept as text, the decimal digits without sign, separators or
// leading zeros. Main thread only.
class UInt64Settings {
public:
    // True when written.
    static bool Set(const std::string& key, std::uint64_t value);

    // The stored number; `fallback` when the key is absent (nothing is written). A stored text that is not a
    // decimal number is an error: it is logged, left as it is, and reads as `fallback`.
    static std::uint64_t Get(const std::string& key, std::uint64_t fallback = 0);

    // For stamps: when the key is absent, first writes `initial` under it, then reads the key as Get does.
    static std::uint64_t GetOrCreate(const std::string& key, std::uint64_t initial);

    // Strict: one or more decimal digits and nothing else, within 64 bits.
    static std::optional<std::uint64_t> Parse(std::string_view text);
};

}  // namespace vellora
