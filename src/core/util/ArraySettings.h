#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vellora {

// The list values of the stored settings, kept as text in the current device's store.
//
// An integer list is the Base64 of the type byte 1 and then each integer as 4 bytes, little-endian ([] is "AQ==").
// A text list is the Base64 of the type byte 3 and one length byte per entry, then "|", then the entries joined
// ([] is "Aw==|"). The format counts lengths in UTF-16 code units; entries are UTF-8 here, so a character outside
// the Basic Multilingual Plane counts two, any other character one, and a byte that is not part of valid UTF-8
// one. An entry holds at most 255 of them.
//
// A damaged value logs an error and reads as an empty list. Main thread only.
class ArraySettings {
public:
    // True when written.
    static bool SetIntArray(const std::string& key, const std::vector<std::int32_t>& values);
    // The stored list, or an empty one.
    static std::vector<std::int32_t> GetIntArray(const std::string& key);
    // False, with nothing written, when an entry is longer than 255 or the store refuses the write.
    static bool SetStringArray(const std::string& key, const std::vector<std::string>& values);
    // The stored list, or an empty one.
    static std::vector<std::string> GetStringArray(const std::string& key);
};

}  // namespace vellora
