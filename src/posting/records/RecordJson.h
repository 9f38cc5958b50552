#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "posting/records/ParseResult.h"

namespace vellora {

// The JSON form of the post records: every field by name, in declaration order, always present; enumerations
// as numbers. Record texts travel between players, so reading treats its input as hostile: the text is bounded
// in size and nesting before the parser sees it, and every field is checked for presence and type. A record
// reads itself through one instance of this class, which keeps the first problem (with the field's path) and
// ignores the reads after it.
class RecordJson {
public:
    using Json = nlohmann::ordered_json;

    // Far above any real post (four comments, a caption, tags, the per-kind data), small enough to parse at once.
    static constexpr std::size_t MaxTextBytes = 64 * 1024;
    // The deepest record (a food post's courses, toppings and options) nests six levels.
    static constexpr int MaxDepth = 16;

    // Compact text. Text that is not valid UTF-8 is written with replacement characters instead of failing.
    static std::string Write(const Json& json);

    // A list of nested records as a JSON array, each written by its ToJson.
    template <class Records>
    static Json WriteRecords(const Records& records) {
        Json array = Json::array();
        for (const auto& record : records) array.push_back(record.ToJson());
        return array;
    }

    // Parses text of unknown origin; never throws for bad input.
    static ParseResult<Json> Parse(std::string_view text);

    // Parses `text` and reads it as a T (T::FromJson(json, path)); `root` names the record in error texts.
    template <class T>
    static ParseResult<T> ReadText(std::string_view text, const std::string& root) {
        auto json = Parse(text);
        if (!json) return ParseResult<T>::Failure(root + ": " + json.Error());
        return T::FromJson(*json, root);
    }

    // Starts reading the object `json`, whose place in the input is `path` ("UserPost.comments[2]").
    RecordJson(const Json& json, std::string path);

    void Int32(const char* key, std::int32_t& out, std::int32_t min = std::numeric_limits<std::int32_t>::min(),
               std::int32_t max = std::numeric_limits<std::int32_t>::max());
    void Bool(const char* key, bool& out);
    void Text(const char* key, std::string& out);
    void Int32List(const char* key, std::vector<std::int32_t>& out);

    // A list of nested records, each read by T::FromJson.
    template <class T>
    void Records(const char* key, std::vector<T>& out) {
        const Json* array = Array(key);
        if (!array) return;
        out.clear();
        out.reserve(array->size());
        for (std::size_t i = 0; i < array->size(); ++i) {
            auto element = T::FromJson((*array)[i], ElementPath(key, i));
            if (!element) return Fail(element.Error());
            out.push_back(std::move(element).Value());
        }
    }

    // A list of exactly N nested records.
    template <class T, std::size_t N>
    void Records(const char* key, std::array<T, N>& out) {
        const Json* array = Array(key);
        if (!array) return;
        if (array->size() != N) {
            return Fail(FieldPath(key) + ": expected exactly " + std::to_string(N) + " entries, found " +
                        std::to_string(array->size()));
        }
        for (std::size_t i = 0; i < N; ++i) {
            auto element = T::FromJson((*array)[i], ElementPath(key, i));
            if (!element) return Fail(element.Error());
            out[i] = std::move(element).Value();
        }
    }

    // The record read so far, or the first problem met.
    template <class T>
    ParseResult<T> Finish(T record) {
        if (!error_.empty()) return ParseResult<T>::Failure(std::move(error_));
        return record;
    }

private:
    // The member `key`, or null (with the problem kept) when it is missing or an earlier read failed.
    const Json* Field(const char* key);
    const Json* Array(const char* key);
    std::string FieldPath(const char* key) const;
    std::string ElementPath(const char* key, std::size_t index) const;
    void Fail(std::string error);

    const Json& json_;
    std::string path_;
    std::string error_;
};

}  // namespace vellora
