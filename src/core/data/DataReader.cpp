/*
 * Checks JSON values against what a loader expects and turns them into C++ values. A getter with a
 * key steps to that field through Field, which notes the key as read and makes a reader with a
 * longer path; the matching As method then tests type and range. Once a reader function is done,
 * the keys noted are compared with those present. Faults found on the way go through Throw, which
 * puts file and path before the message.
 */
#include "core/data/DataReader.h"

#include <cstdint>
#include <utility>

namespace vellora {

namespace {

// Keys that read as names stand after a dot in a path; any other key (blanks, dots, brackets) is quoted.
bool IsPlainName(std::string_view key) {
    // A leading digit rules a key out, so "7up" is shown as ["7up"] and not after a dot.
    if (key.empty() || (key[0] >= '0' && key[0] <= '9')) return false;
    for (const char c : key) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!letter) return false;
    }
    return true;
}

// The start of a long text, cut where no UTF-8 sequence is split.
std::string_view Shortened(std::string_view text, std::size_t length) {
    // Past this line text[length] exists and is the first byte to be dropped. While it is a UTF-8
    // continuation byte the cut moves back: a two-byte character at bytes 39 and 40 turns a cut at
    // 40 into one at 39.
    if (text.size() <= length) return text;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return text.substr(0, length);
}

// A bound as JSON writes it (`1.0`, `-3`).
std::string Shown(const DataReader::Json& bound) { return bound.dump(); }

}  // namespace

DataReader::DataReader(const Json& root, std::string file) : DataReader(root, std::move(file), "") {}

DataReader::DataReader(const Json& value, std::string file, std::string path)
    : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

// Asking does not count as reading: a key that is only tested here is still refused as unknown
// afterwards.
bool DataReader::Has(std::string_view key) const {
    ExpectObject();
    return value_->contains(std::string(key));
}

int DataReader::Int(std::string_view key, int min, int max) { return Field(key).AsInt(min, max); }

// Only an absent key gives nullopt. A key that is present with null goes on to AsInt and fails
// there as a wrong type.
std::optional<int> DataReader::OptionalInt(std::string_view key, int min, int max) {
    return IfPresent(key, [&](DataReader& value) { return value.AsInt(min, max); });
}

float DataReader::Float(std::string_view key, float min, float max) { return Field(key).AsFloat(min, max); }

std::optional<float> DataReader::OptionalFloat(std::string_view key, float min, float max) {
    return IfPresent(key, [&](DataReader& value) { return value.AsFloat(min, max); });
}

bool DataReader::Bool(std::string_view key) { return Field(key).AsBool(); }

std::optional<bool> DataReader::OptionalBool(std::string_view key) {
    return IfPresent(key, [](DataReader& value) { return value.AsBool(); });
}

std::string DataReader::String(std::string_view key) { return Field(key).AsString(); }

std::optional<std::string> DataReader::OptionalString(std::string_view key) {
    return IfPresent(key, [](DataReader& value) { return value.AsString(); });
}

int DataReader::AsInt(int min, int max) const {
    // 3.0 is refused as well, because the parser keeps it as a floating-point number.
    if (!value_->is_number_integer()) Fail("expected a whole number, found " + Describe(*value_));
    // JSON keeps a non-negative whole number unsigned; one beyond long long is beyond every int bound.
    if (value_->is_number_unsigned() &&
        value_->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
        Fail(value_->dump() + " is more than " + std::to_string(max));
    }
    const auto number = value_->get<long long>();
    // Compared as long long, before the cast: 3000000000 is reported as more than 2147483647 and
    // never wraps into an int.
    CheckRange<long long>(number, min, max);
    return static_cast<int>(number);
}

float DataReader::AsFloat(float min, float max) const {
    if (!value_->is_number()) Fail("expected a number, found " + Describe(*value_));
    const auto number = value_->get<double>();
    // The test is made in double, so 1e300 fails against the largest float before it could be
    // narrowed.
    CheckRange<double>(number, min, max);
    return static_cast<float>(number);
}

bool DataReader::AsBool() const {
    if (!value_->is_boolean()) Fail("expected true or false, found " + Describe(*value_));
    return value_->get<bool>();
}

std::string DataReader::AsString() const {
    if (!value_->is_string()) Fail("expected a string, found " + Describe(*value_));
    return value_->get<std::string>();
}

void DataReader::Fail(const std::string& fault) const { Throw(file_, path_, fault); }

void DataReader::Fail(std::string_view key, const std::string& fault) const { Throw(file_, FieldPath(key), fault); }

DataReader DataReader::Field(std::string_view key) {
    // Must come before the lookup: find() on a value that is no object gives end(), and the fault
    // would wrongly read "missing".
    ExpectObject();
    const auto found = value_->find(std::string(key));
    if (found == value_->end()) Fail(key, "missing");
    // The set holds views, so it takes the key stored in the JSON document, which outlives the
    // reader; the caller's `key` may be a temporary.
    readKeys_.insert(found.key());
    return DataReader(found.value(), file_, FieldPath(key));
}

DataReader DataReader::Element(std::size_t index) const {
    return DataReader((*value_)[index], file_, path_ + "[" + std::to_string(index) + "]");
}

// From `AllFoods[7]`, the key Topics gives `AllFoods[7].Topics` and the key "a b" gives
// `AllFoods[7]["a b"]`. At the root a plain name gets no leading dot.
std::string DataReader::FieldPath(std::string_view key) const {
    if (!IsPlainName(key)) return path_ + "[" + Quoted(key) + "]";
    return path_ + (path_.empty() ? "" : ".") + std::string(key);
}

void DataReader::ExpectObject() const {
    if (!value_->is_object()) Fail("expected an object, found " + Describe(*value_));
}

void DataReader::ExpectArray(std::size_t minCount, std::size_t maxCount) const {
    if (!value_->is_array()) Fail("expected an array, found " + Describe(*value_));
    const std::size_t count = value_->size();
    if (count < minCount) Fail("has " + std::to_string(count) + " entries, fewer than " + std::to_string(minCount));
    if (count > maxCount) Fail("has " + std::to_string(count) + " entries, more than " + std::to_string(maxCount));
}

// Both bounds are themselves allowed. The value is shown as the file has it, not as converted.
template <class Number>
void DataReader::CheckRange(Number number, Number min, Number max) const {
    if (number < min) Fail(value_->dump() + " is less than " + Shown(min));
    if (number > max) Fail(value_->dump() + " is more than " + Shown(max));
}

// Runs after the reader function, when readKeys_ is complete, and stops at the first key left
// over. Each nested object has its own reader and so its own set; values that are no objects have
// no keys to check.
void DataReader::RefuseUnreadKeys() const {
    if (allowUnknownKeys_ || !value_->is_object()) return;
    for (auto entry = value_->begin(); entry != value_->end(); ++entry) {
        if (!readKeys_.contains(entry.key())) Fail("unknown key " + Quoted(entry.key()));
    }
}

void DataReader::Throw(const std::string& file, const std::string& path, const std::string& fault) {
    throw DataError(file + ": " + (path.empty() ? "" : path + ": ") + fault);
}

std::string DataReader::Quoted(std::string_view text) {
    const bool cut = text.size() > 40;
    // Dumping as a JSON string adds the quotes and escapes. With `replace`, invalid UTF-8 becomes
    // a replacement character; the default handler would throw and hide the fault being reported.
    return Json(std::string(Shortened(text, 40))).dump(-1, ' ', false, Json::error_handler_t::replace) +
           (cut ? "..." : "");
}

// Objects and arrays are named by kind only, so a large one does not flood the message.
std::string DataReader::Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return Quoted(value.get_ref<const std::string&>());
        default: return value.dump();  // a number, true, false or null, as written
    }
}

}  // namespace vellora
