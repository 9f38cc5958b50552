#pragma once
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/DataError.h"
#include "core/data/EnumName.h"

namespace vellora {

// Reads one value of a data file into typed records and knows where it stands: the file, and the path inside
// it (`AllFoods[7].Topics[0]`), so that every fault names both. The getters that take a key read a field of
// the object the reader stands on (required ones fail when it is missing, optional ones give nullopt); the
// `As` getters read the value itself (an element of an array of numbers or names, a file whose root is no
// object). Nested objects and array elements are read by a function given a reader on them.
//
// An object refuses every key its reader function did not read, so a misspelt key is caught; a function
// that reads only some keys of its object calls AllowUnknownKeys(). Every fault throws DataError; checks
// across fields are written with Fail().
class DataReader {
public:
    using Json = nlohmann::ordered_json;
    static constexpr std::size_t Unbounded = std::numeric_limits<std::size_t>::max();

    // A reader on the root of `file`'s JSON, which must outlive it.
    DataReader(const Json& root, std::string file);
    DataReader(Json&& root, std::string file) = delete;

    // Runs `read` (a function of DataReader&) on this reader, then refuses the keys of this object it left
    // unread; returns what `read` returns. DataFile::Load starts here; Object and Array use it for each part.
    template <class Fn>
    auto Read(Fn&& read) {
        if constexpr (std::is_void_v<std::invoke_result_t<Fn&, DataReader&>>) {
            read(*this);
            RefuseUnreadKeys();
        } else {
            auto result = read(*this);
            RefuseUnreadKeys();
            return result;
        }
    }

    // Fields of the object this reader stands on.
    bool Has(std::string_view key) const;
    int Int(std::string_view key, int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max());
    std::optional<int> OptionalInt(std::string_view key, int min = std::numeric_limits<int>::min(),
                                   int max = std::numeric_limits<int>::max());
    float Float(std::string_view key, float min = std::numeric_limits<float>::lowest(),
                float max = std::numeric_limits<float>::max());
    std::optional<float> OptionalFloat(std::string_view key, float min = std::numeric_limits<float>::lowest(),
                                       float max = std::numeric_limits<float>::max());
    bool Bool(std::string_view key);
    std::optional<bool> OptionalBool(std::string_view key);
    std::string String(std::string_view key);
    std::optional<std::string> OptionalString(std::string_view key);

    // An enum written as one of the names of `names`, or as the number of one of its values.
    template <class E, std::size_t N>
    E EnumByName(std::string_view key, const EnumName<E> (&names)[N]) {
        return Field(key).AsEnumByName(names);
    }
    template <class E, std::size_t N>
    std::optional<E> OptionalEnumByName(std::string_view key, const EnumName<E> (&names)[N]) {
        return IfPresent(key, [&](DataReader& value) { return value.AsEnumByName(names); });
    }
    template <class E, std::size_t N>
    E EnumByNumber(std::string_view key, const EnumName<E> (&names)[N]) {
        return Field(key).AsEnumByNumber(names);
    }
    template <class E, std::size_t N>
    std::optional<E> OptionalEnumByNumber(std::string_view key, const EnumName<E> (&names)[N]) {
        return IfPresent(key, [&](DataReader& value) { return value.AsEnumByNumber(names); });
    }

    // A nested object, read by `read` (see Read).
    template <class Fn>
    auto Object(std::string_view key, Fn&& read) {
        return Field(key).ReadObject(read);
    }
    template <class Fn>
    auto OptionalObject(std::string_view key, Fn&& read) {
        return IfPresent(key, [&](DataReader& value) { return value.ReadObject(read); });
    }

    // An array of minCount to maxCount elements, each read by `read` (see Read) into the returned vector.
    template <class Fn>
    auto Array(std::string_view key, Fn&& read, std::size_t minCount = 0, std::size_t maxCount = Unbounded) {
        return Field(key).AsArray(read, minCount, maxCount);
    }
    template <class Fn>
    auto OptionalArray(std::string_view key, Fn&& read, std::size_t minCount = 0,
                       std::size_t maxCount = Unbounded) {
        return IfPresent(key, [&](DataReader& value) { return value.AsArray(read, minCount, maxCount); });
    }

    // The value this reader stands on.
    int AsInt(int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max()) const;
    float AsFloat(float min = std::numeric_limits<float>::lowest(),
                  float max = std::numeric_limits<float>::max()) const;
    bool AsBool() const;
    std::string AsString() const;

    template <class E, std::size_t N>
    E AsEnumByName(const EnumName<E> (&names)[N]) const {
        const std::string name = AsString();
        std::string known;
        for (const auto& entry : names) {
            if (entry.name == name) return entry.value;
            known += (known.empty() ? "" : ", ") + std::string(entry.name);
        }
        Fail(Quoted(name) + " is not one of " + known);
    }

    template <class E, std::size_t N>
    E AsEnumByNumber(const EnumName<E> (&names)[N]) const {
        const int number = AsInt();
        std::string known;
        for (const auto& entry : names) {
            const auto value = static_cast<long long>(entry.value);
            if (value == number) return entry.value;
            known += (known.empty() ? "" : ", ") + std::to_string(value) + " (" + std::string(entry.name) + ")";
        }
        Fail(std::to_string(number) + " is not one of " + known);
    }

    template <class Fn>
    auto AsArray(Fn&& read, std::size_t minCount = 0, std::size_t maxCount = Unbounded) const {
        ExpectArray(minCount, maxCount);
        std::vector<std::invoke_result_t<Fn&, DataReader&>> items;
        items.reserve(value_->size());
        for (std::size_t i = 0; i < value_->size(); ++i) items.push_back(Element(i).Read(read));
        return items;
    }

    // This object holds keys its reader function does not read (free-form notes, fields for other programs).
    void AllowUnknownKeys() { allowUnknownKeys_ = true; }

    // Throws the fault `fault` at this entry, or at its field `key`.
    [[noreturn]] void Fail(const std::string& fault) const;
    [[noreturn]] void Fail(std::string_view key, const std::string& fault) const;

    const std::string& File() const { return file_; }
    // Where this reader stands inside the file, as `AllFoods[7].Topics[0]`; empty at the root.
    const std::string& Path() const { return path_; }
    const Json& Value() const { return *value_; }

private:
    DataReader(const Json& value, std::string file, std::string path);

    DataReader Field(std::string_view key);
    DataReader Element(std::size_t index) const;
    std::string FieldPath(std::string_view key) const;

    template <class Fn>
    auto IfPresent(std::string_view key, Fn&& read) -> std::optional<std::invoke_result_t<Fn&, DataReader&>> {
        if (!Has(key)) return std::nullopt;
        DataReader value = Field(key);
        return read(value);
    }

    template <class Fn>
    auto ReadObject(Fn&& read) {
        ExpectObject();
        return Read(read);
    }

    void ExpectObject() const;
    void ExpectArray(std::size_t minCount, std::size_t maxCount) const;
    template <class Number>
    void CheckRange(Number number, Number min, Number max) const;
    void RefuseUnreadKeys() const;

    [[noreturn]] static void Throw(const std::string& file, const std::string& path, const std::string& fault);
    static std::string Quoted(std::string_view text);
    static std::string Describe(const Json& value);

    const Json* value_;
    std::string file_;
    std::string path_;
    std::unordered_set<std::string_view> readKeys_;
    bool allowUnknownKeys_ = false;
};

}  // namespace vellora
