/*
 * Converts a save record to JSON text and back. Both directions walk PlayerCloudData::Fields() and
 * let the type of each member choose a ToJsonValue or FromJsonValue overload, so the two sets have
 * to cover the same types and agree on the form of each. Reading is strict: missing or unknown
 * members, wrong types and numbers out of range throw a JsonError that names the place, and Parse
 * turns it into a message. Date-times travel as ISO 8601 text, and those of local kind depend on
 * the device's current clock for their offset.
 */
#include "core/save/PlayerCloudDataJson.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>
#include <set>
#include <stdexcept>

#include "engine/Clock.h"

namespace vellora {

namespace {

using Json = nlohmann::ordered_json;

// The seven fraction digits written and read below fit only a clock of ten million ticks per
// second.
constexpr std::int64_t TicksPerSecond = engine::Clock::TicksPerSecond;
constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t DaysToUnixEpoch = engine::Clock::UnixEpochTicks / TicksPerDay;

// Carries a complete message up to Parse, which catches this type for errors in the content of the
// document.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Seconds the device's local time is ahead of UTC at a moment given in local time.
std::int64_t LocalOffsetAtLocal(std::int64_t localTicks) {
    // The clock answers for a UTC moment, but only the local one is known, so the local ticks are
    // first used as if they were UTC.
    const engine::Clock& clock = engine::Clock::Current();
    std::int64_t guess = clock.LocalOffsetSeconds(localTicks);
    // The second question corrects a guess that fell on the wrong side of a clock change. If the
    // offset goes from +1 to +2 hours at 01:00 UTC, local 01:30 first yields +2; asking again for
    // 23:30 UTC of the day before yields the right +1.
    return clock.LocalOffsetSeconds(localTicks - guess * TicksPerSecond);
}

std::string FormatDateTime(const SavedDateTime& moment) {
    // Keeps the ticks within the range ParseDateTime accepts, and keeps the divisions below free
    // of negative remainders.
    std::int64_t ticks = std::clamp<std::int64_t>(moment.ticks, 0, SavedDateTime::MaxTicks);
    // Ticks count from the year 1 and sys_days from 1970, hence the shift. The division drops the
    // time of day, which is taken from the remainder below.
    std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{ticks / TicksPerDay - DaysToUnixEpoch}}};
    std::int64_t inDay = ticks % TicksPerDay;
    std::int64_t seconds = inDay / TicksPerSecond;
    char text[64];
    int length = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                               static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                               static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                               static_cast<int>(seconds % 60));
    std::string result(text, static_cast<std::size_t>(length));
    // Whole seconds get no fraction. Otherwise 5000000 ticks become ".5000000" and then ".5". The
    // zero padding matters: 50 ticks must read ".0000050", not ".50". A nonzero fraction has a
    // nonzero digit, so the trimming stops before the point.
    if (std::int64_t fraction = inDay % TicksPerSecond) {
        std::snprintf(text, sizeof text, ".%07d", static_cast<int>(fraction));
        std::string digits(text);
        while (digits.back() == '0') digits.pop_back();
        result += digits;
    }
    if (moment.kind == DateTimeKind::Utc) {
        result += 'Z';
    } else if (moment.kind == DateTimeKind::Local) {
        // Only local times carry an offset, and an unspecified kind gets no suffix at all. That
        // difference is how ParseDateTime recovers the kind.
        std::int64_t offset = LocalOffsetAtLocal(ticks);
        // Works on the absolute value so that the sign is printed once: -12600 seconds are 210
        // minutes and give "-03:30".
        std::int64_t minutes = (offset < 0 ? -offset : offset) / 60;
        std::snprintf(text, sizeof text, "%c%02d:%02d", offset < 0 ? '-' : '+', static_cast<int>(minutes / 60),
                      static_cast<int>(minutes % 60));
        result += text;
    }
    return result;
}

// Digits at `at` of exactly `count` characters.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    // A text that is too short gives no value, so callers can ask for any position without
    // checking the length first.
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<SavedDateTime> ParseDateTime(std::string_view text) {
    // Fixed positions of the form "2025-01-31T08:15:00", with the separators between them tested
    // afterwards.
    auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    // The order of the tests counts: once the seconds at 17 and 18 are known to exist, the
    // separators at 4 to 16 can be indexed.
    if (!year || !month || !day || !hour || !minute || !second || text[4] != '-' || text[7] != '-' ||
        text[10] != 'T' || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                     std::chrono::day{static_cast<unsigned>(*day)}};
    // ok() knows the length of each month, so February 30 is refused. Year 0 lies before tick
    // zero, and a leap second written as 60 is not accepted.
    if (*year < 1 || !date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    std::int64_t days = std::chrono::sys_days{date}.time_since_epoch().count() + DaysToUnixEpoch;
    std::int64_t ticks = days * TicksPerDay + ((*hour * 60 + *minute) * 60 + *second) * TicksPerSecond;
    // The length of the part up to the seconds; what may follow is a fraction, then a suffix for
    // the kind.
    std::size_t at = 19;
    if (at < text.size() && text[at] == '.') {
        std::int64_t scale = TicksPerSecond;
        std::size_t first = ++at;
        // Each digit is worth a tenth of the one before: ".25" adds 2 * 1000000 and 5 * 100000, so
        // 2500000 ticks. An eighth digit is not consumed and makes the final length check fail.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - first < 7) {
            scale /= 10;
            ticks += (text[at++] - '0') * scale;
        }
        if (at == first) return std::nullopt;
    }
    SavedDateTime moment{ticks, DateTimeKind::Unspecified};
    if (at < text.size() && text[at] == 'Z') {
        moment.kind = DateTimeKind::Utc;
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        auto hours = Digits(text, at + 1, 2), minutes = Digits(text, at + 4, 2);
        // Both numbers are tested first, because the minutes being there proves that the colon's
        // position lies inside the text.
        if (!hours || !minutes || text[at + 3] != ':' || *hours > 23 || *minutes > 59) return std::nullopt;
        std::int64_t offset = (*hours * 60 + *minutes) * 60 * (text[at] == '-' ? -1 : 1);
        // Local time of this device at the moment the text names.
        std::int64_t utc = ticks - offset * TicksPerSecond;
        // The moment is kept, not the clock reading in the text: "08:15:00+02:00" is 06:15 UTC and
        // becomes 07:15 on a device one hour ahead of UTC.
        moment = {utc + engine::Clock::Current().LocalOffsetSeconds(utc) * TicksPerSecond, DateTimeKind::Local};
        at += 6;
    }
    // Refuses leftover characters. The range is tested only now because the change of offset can
    // push a date near either end beyond it.
    if (at != text.size() || moment.ticks < 0 || moment.ticks > SavedDateTime::MaxTicks) return std::nullopt;
    return moment;
}

Json TextJson(const PlayerCloudData::Text& text) { return text ? Json(*text) : Json(nullptr); }

// One overload for each type a field can have. An absent value becomes JSON null, which
// FromJsonValue reads back as absent.
Json ToJsonValue(const PlayerCloudData::Text& text) { return TextJson(text); }
Json ToJsonValue(std::uint32_t value) { return value; }
Json ToJsonValue(std::int32_t value) { return value; }
Json ToJsonValue(bool value) { return value; }
Json ToJsonValue(const PlayerCloudData::IntList& list) { return list ? Json(*list) : Json(nullptr); }

Json ToJsonValue(const PlayerCloudData::DateMap& map) {
    if (!map) return nullptr;
    Json result = Json::object();
    // JSON member names are text, so the number is written in decimal and parsed again on reading.
    for (const auto& [key, moment] : *map) result[std::to_string(key)] = FormatDateTime(moment);
    return result;
}

Json ToJsonValue(const PlayerCloudData::AchievementList& list) {
    if (!list) return nullptr;
    Json result = Json::array();
    // A braced list of pairs that each start with a text becomes a JSON object, here with the two
    // members Expect asks for on reading.
    for (const AchievementInfo& info : *list) result.push_back(Json{{"id", info.id}, {"date", TextJson(info.date)}});
    return result;
}

Json ToJsonValue(const PlayerCloudData::BestShotArray& shots) {
    if (!shots) return nullptr;
    Json result = Json::array();
    for (const BestShotPost& shot : *shots) result.push_back(Json{{"id", TextJson(shot.id)}, {"likes", shot.likes}});
    return result;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw JsonError(where + ": " + what); }

std::int64_t Integer(const Json& json, std::int64_t least, std::int64_t most, const std::string& where) {
    // Unsigned numbers are tested first and as unsigned: a value above the signed 64-bit range
    // would otherwise turn negative in the conversion. They are not compared with least, so least
    // must not be above 0. A number written as 1.0 is a floating-point value and is refused.
    bool fits = json.is_number_unsigned() ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(most)
                : json.is_number_integer() ? json.get<std::int64_t>() >= least && json.get<std::int64_t>() <= most
                                           : false;
    if (!fits) Fail(where, "expected a whole number from " + std::to_string(least) + " to " + std::to_string(most));
    return json.get<std::int64_t>();
}

// The members of an object, each exactly once, none other.
void Expect(const Json& json, std::initializer_list<std::string_view> names, const std::string& where) {
    if (!json.is_object()) Fail(where, "expected an object");
    for (auto name : names) {
        if (!json.contains(name)) Fail(where, "missing member \"" + std::string(name) + "\"");
    }
    // With the named members all present, a different size can only mean extra ones; the loop then
    // finds one to name in the message.
    if (json.size() != names.size()) {
        for (const auto& [key, value] : json.items()) {
            if (std::find(names.begin(), names.end(), key) == names.end()) Fail(where, "unknown member \"" + key + "\"");
        }
    }
}

void FromJsonValue(const Json& json, PlayerCloudData::Text& out, const std::string& where) {
    if (json.is_null()) return out.reset();
    if (!json.is_string()) Fail(where, "expected a text or null");
    out = json.get<std::string>();
}
void FromJsonValue(const Json& json, std::uint32_t& out, const std::string& where) {
    // The limits passed to Integer make the narrowing cast lossless: 4294967295 passes, while
    // 4294967296 and -1 are refused.
    out = static_cast<std::uint32_t>(Integer(json, 0, std::numeric_limits<std::uint32_t>::max(), where));
}
void FromJsonValue(const Json& json, std::int32_t& out, const std::string& where) {
    out = static_cast<std::int32_t>(
        Integer(json, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), where));
}
void FromJsonValue(const Json& json, bool& out, const std::string& where) {
    if (!json.is_boolean()) Fail(where, "expected true or false");
    out = json.get<bool>();
}

void FromJsonValue(const Json& json, PlayerCloudData::IntList& out, const std::string& where) {
    if (json.is_null()) return out.reset();
    if (!json.is_array()) Fail(where, "expected an array or null");
    // Set before the loop, so that [] yields an empty list and only null yields none.
    out.emplace();
    for (std::size_t i = 0; i < json.size(); ++i) {
        std::int32_t value;
        FromJsonValue(json[i], value, where + "[" + std::to_string(i) + "]");
        out->push_back(value);
    }
}

void FromJsonValue(const Json& json, PlayerCloudData::DateMap& out, const std::string& where) {
    if (json.is_null()) return out.reset();
    if (!json.is_object()) Fail(where, "expected an object or null");
    out.emplace();
    for (const auto& [key, value] : json.items()) {
        std::int32_t id;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        // The whole key has to be consumed: "12a" stops early, and 2147483648 is reported as out
        // of range. Leading spaces and a plus sign are not accepted either.
        if (error != std::errc() || end != key.data() + key.size()) Fail(where, "\"" + key + "\" is not a 32-bit id");
        std::optional<SavedDateTime> moment = value.is_string() ? ParseDateTime(value.get<std::string>()) : std::nullopt;
        if (!moment) Fail(where + "." + key, "expected an ISO 8601 date-time such as \"2025-01-31T08:15:00Z\"");
        // Different texts can name the same number: "7" and "07" are separate JSON members but
        // both give the id 7.
        if (!out->emplace(id, *moment).second) Fail(where, "the id " + key + " appears twice");
    }
}

void FromJsonValue(const Json& json, PlayerCloudData::AchievementList& out, const std::string& where) {
    if (json.is_null()) return out.reset();
    if (!json.is_array()) Fail(where, "expected an array or null");
    out.emplace();
    for (std::size_t i = 0; i < json.size(); ++i) {
        std::string item = where + "[" + std::to_string(i) + "]";
        // Has to come before the members are read, because indexing a const JSON value by a name
        // requires that the name exists.
        Expect(json[i], {"id", "date"}, item);
        AchievementInfo info;
        FromJsonValue(json[i]["id"], info.id, item + ".id");
        FromJsonValue(json[i]["date"], info.date, item + ".date");
        out->push_back(std::move(info));
    }
}

void FromJsonValue(const Json& json, PlayerCloudData::BestShotArray& out, const std::string& where) {
    if (json.is_null()) return out.reset();
    if (!json.is_array()) Fail(where, "expected an array or null");
    out.emplace();
    for (std::size_t i = 0; i < json.size(); ++i) {
        std::string item = where + "[" + std::to_string(i) + "]";
        // Both members must be present, but the id may be null, since it is read as a text; likes
        // has to be a number.
        Expect(json[i], {"id", "likes"}, item);
        BestShotPost shot;
        FromJsonValue(json[i]["id"], shot.id, item + ".id");
        FromJsonValue(json[i]["likes"], shot.likes, item + ".likes");
        out->push_back(std::move(shot));
    }
}

}  // namespace

nlohmann::ordered_json PlayerCloudDataJson::ToJson(const PlayerCloudData& record) {
    Json json = Json::object();
    for (const auto& field : PlayerCloudData::Fields()) {
        // The ordered JSON type keeps members as they were inserted, so the output follows the
        // order of Fields().
        json[std::string(field.name)] = std::visit([&](auto member) { return ToJsonValue(record.*member); }, field.member);
    }
    return json;
}

std::string PlayerCloudDataJson::Print(const PlayerCloudData& record, bool pretty) {
    // An indent of -1 puts everything on one line. Bytes that are not valid UTF-8 are replaced;
    // the library's default would throw and leave the caller without any text.
    return ToJson(record).dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

// Yields either a record with an empty error or no record with a message. Syntax is dealt with
// first, so the second part works on a complete document.
PlayerCloudDataJson::Parsed PlayerCloudDataJson::Parse(std::string_view text) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return {std::nullopt, std::string("not valid JSON: ") + error.what()};
    }
    try {
        if (!json.is_object()) Fail("the record", "expected an object");
        std::set<std::string_view> known;
        PlayerCloudData record;
        for (const auto& field : PlayerCloudData::Fields()) {
            std::string name(field.name);
            // Gathers the expected names along the way, for the search for unknown members after
            // the loop.
            known.insert(field.name);
            auto found = json.find(name);
            if (found == json.end()) Fail("the record", "missing member \"" + name + "\"");
            std::visit([&](auto member) { FromJsonValue(*found, record.*member, name); }, field.member);
        }
        // Runs after the fields are read, so a missing or malformed field is reported before an
        // unknown member.
        for (const auto& [key, value] : json.items()) {
            if (!known.contains(key)) Fail("the record", "unknown member \"" + key + "\"");
        }
        return {std::move(record), {}};
    } catch (const JsonError& error) {
        return {std::nullopt, error.what()};
    }
}

}  // namespace vellora
