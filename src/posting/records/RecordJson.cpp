/*
 * Writes and reads the JSON that the post records are built on. Text passes through Parse, which
 * checks size, then nesting, then syntax, before a record's FromJson sees it. A record then makes
 * one reader and calls a typed read per key; each read goes through Field, which returns null once
 * an error is kept. Finish turns that state into a record or a failure, so callers need no check
 * between reads. Keys that no read asks for are ignored.
 */
#include "posting/records/RecordJson.h"

namespace vellora {

namespace {

// Deepest nesting of arrays and objects in `text`, counted outside strings; stops early past `limit`. The
// parser walks malformed text too, so this only has to be right for text that could parse.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets inside strings are not nesting: {"a":"[["} has depth 1. The escape flag keeps
        // an escaped quote from ending the string too early.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                // With a limit of 16 this returns 17 at the seventeenth open bracket, which is all
                // the caller needs to know.
                if (deepest > limit) return deepest;
                break;
            case ']':
            case '}': --depth; break;
            default: break;
        }
    }
    return deepest;
}

// The caller must have checked that `value` is an integer. Both bounds are inclusive, and `number`
// is meaningful only when the result is true.
bool FitsInt32(const RecordJson::Json& value, std::int32_t min, std::int32_t max, std::int64_t& number) {
    if (value.is_number_unsigned()) {
        auto unsignedNumber = value.get<std::uint64_t>();
        // Must come before the cast: 18446744073709551615 would turn into -1 and pass the range
        // check.
        if (unsignedNumber > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        number = static_cast<std::int64_t>(unsignedNumber);
    } else {
        number = value.get<std::int64_t>();
    }
    return number >= min && number <= max;
}

}  // namespace

std::string RecordJson::Write(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

ParseResult<RecordJson::Json> RecordJson::Parse(std::string_view text) {
    if (text.size() > MaxTextBytes) {
        return ParseResult<Json>::Failure("text of " + std::to_string(text.size()) + " bytes is longer than the " +
                                          std::to_string(MaxTextBytes) + " allowed");
    }
    // Runs after the size check, so the scan is bounded, and before the parse, so deep nesting
    // never reaches the parser.
    if (NestingDepth(text, MaxDepth) > MaxDepth) {
        return ParseResult<Json>::Failure("JSON nested deeper than " + std::to_string(MaxDepth) + " levels");
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        return ParseResult<Json>::Failure("malformed JSON at byte " + std::to_string(error.byte));
    } catch (const Json::exception&) {
        return ParseResult<Json>::Failure("malformed JSON");
    }
}

// Keeps a reference to `json`, which must outlive the reader. For a non-object the error is set at
// once, so every later read does nothing.
RecordJson::RecordJson(const Json& json, std::string path) : json_(json), path_(std::move(path)) {
    if (!json_.is_object()) Fail(path_ + ": expected a JSON object");
}

const RecordJson::Json* RecordJson::Field(const char* key) {
    if (!error_.empty()) return nullptr;
    auto it = json_.find(key);
    if (it == json_.end()) {
        Fail(FieldPath(key) + ": missing");
        return nullptr;
    }
    return &*it;
}

const RecordJson::Json* RecordJson::Array(const char* key) {
    const Json* value = Field(key);
    if (value && !value->is_array()) {
        Fail(FieldPath(key) + ": expected a list");
        return nullptr;
    }
    return value;
}

void RecordJson::Int32(const char* key, std::int32_t& out, std::int32_t min, std::int32_t max) {
    const Json* value = Field(key);
    if (!value) return;
    // A number written as 1.0 is a float to the parser and is refused here. On any failure `out`
    // keeps its old value.
    if (!value->is_number_integer()) return Fail(FieldPath(key) + ": expected an integer");
    std::int64_t number = 0;
    if (!FitsInt32(*value, min, max, number)) {
        return Fail(FieldPath(key) + ": " + value->dump() + " is outside " + std::to_string(min) + " to " +
                    std::to_string(max));
    }
    out = static_cast<std::int32_t>(number);
}

void RecordJson::Bool(const char* key, bool& out) {
    const Json* value = Field(key);
    if (!value) return;
    if (!value->is_boolean()) return Fail(FieldPath(key) + ": expected true or false");
    out = value->get<bool>();
}

void RecordJson::Text(const char* key, std::string& out) {
    const Json* value = Field(key);
    if (!value) return;
    if (!value->is_string()) return Fail(FieldPath(key) + ": expected a text");
    out = value->get<std::string>();
}

void RecordJson::Int32List(const char* key, std::vector<std::int32_t>& out) {
    const Json* array = Array(key);
    if (!array) return;
    // A bad element leaves `out` partly filled; that does no harm as long as the record is taken
    // from Finish, which then returns the error instead.
    out.clear();
    out.reserve(array->size());
    for (std::size_t i = 0; i < array->size(); ++i) {
        const Json& element = (*array)[i];
        std::int64_t number = 0;
        if (!element.is_number_integer() || !FitsInt32(element, std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max(), number)) {
            return Fail(ElementPath(key, i) + ": expected a 32-bit integer");
        }
        out.push_back(static_cast<std::int32_t>(number));
    }
}

std::string RecordJson::FieldPath(const char* key) const { return path_ + "." + key; }

// The result becomes the path of a nested record, so errors chain, as in "UserPost.comments[2].by:
// missing".
std::string RecordJson::ElementPath(const char* key, std::size_t index) const {
    return FieldPath(key) + "[" + std::to_string(index) + "]";
}

// An empty error_ means no problem so far, so `error` must not be empty.
void RecordJson::Fail(std::string error) {
    if (error_.empty()) error_ = std::move(error);
}

}  // namespace vellora
