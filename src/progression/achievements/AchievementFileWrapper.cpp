/*
 * Converts the achievement file between JSON text and its records. Two tables pair each JSON name
 * with a pointer to a member, and the same tables drive reading and writing, so the two directions
 * cannot drift apart. Helpers on the reading side report bad data by throwing; Parse catches that
 * and turns it into an error text and an empty result, so a caller never gets a half-read file.
 */
#include "progression/achievements/AchievementFileWrapper.h"

#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

namespace vellora {

namespace {

using nlohmann::json;

// A member read by name; left out, the default stays. A value of another type throws naming the member.
template <typename T>
void Read(const json& object, const char* name, T& field) {
    const auto found = object.find(name);
    // Only an absent member keeps its default; an explicit null is found and then fails the type
    // test.
    if (found == object.end()) return;
    const json& value = *found;
    // The type is tested by hand because the library's get converts quietly: it would turn true
    // into 1 and 3.7 into 3 for a 32-bit integer.
    bool fits = false;
    // Must come before the unsigned branch, because is_unsigned_v is true for bool as well.
    if constexpr (std::is_same_v<T, bool>) {
        fits = value.is_boolean();
    } else if constexpr (std::is_same_v<T, std::string>) {
        fits = value.is_string();
    } else if constexpr (std::is_unsigned_v<T>) {
        // The parser stores a negative number as signed, so -1 fails the first test. For a 32-bit
        // member 4294967295 passes and 4294967296 does not.
        fits = value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<T>::max();
    } else {
        // A number written as 5.0 is stored as floating point and is refused, while 5 is accepted.
        fits = value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
               value.get<std::int64_t>() <= std::numeric_limits<T>::max();
    }
    if (!fits) throw std::invalid_argument(std::string(name) + " is not of its type or out of range");
    field = value.get<T>();
}

// Hands back the same reference so that the check can wrap an argument. Without it an array would
// pass as a record of defaults, since find on a non-object finds nothing.
const json& Object(const json& value, const std::string& where) {
    if (!value.is_object()) throw std::invalid_argument(where + " is not an object");
    return value;
}

// A record's members by name, so that one table serves reading and writing.
template <class R>
struct Field {
    const char* name;
    std::variant<std::int32_t R::*, std::uint32_t R::*, std::string R::*, bool R::*> member;
};

using Q = AchievementQualifiers;
// A name changed here no longer matches files already written, and Read then leaves the default
// without an error.
const Field<Q> QualifierFields[] = {
    {"post_count", &Q::post_count},
    {"comments_received_count", &Q::comments_received_count},
    {"comments_posted_count", &Q::comments_posted_count},
    {"verified_comments_count", &Q::verified_comments_count},
    {"total_uploads_boosted", &Q::total_uploads_boosted},
    {"post_tag_count", &Q::post_tag_count},
    {"likes_count", &Q::likes_count},
    {"posts_liked_count", &Q::posts_liked_count},
    {"comment_tag_count", &Q::comment_tag_count},
    {"invites_count", &Q::invites_count},
    {"followers_count", &Q::followers_count},
    {"login_count", &Q::login_count},
    {"special_login_date", &Q::special_login_date},
    {"login_before_date", &Q::login_before_date},
    {"friends_count", &Q::friends_count},
    {"avatar_change_count", &Q::avatar_change_count},
    {"food_post_count", &Q::food_post_count},
    {"travel_post_count", &Q::travel_post_count},
    {"meme_post_count", &Q::meme_post_count},
    {"dressup_post_count", &Q::dressup_post_count},
    {"iap_count", &Q::iap_count},
    {"is_verified", &Q::is_verified},
    {"user_level", &Q::user_level},
};

using A = UserAchievement;
// Every member but the qualifiers, which are an object of their own.
const Field<A> AchievementFields[] = {
    {"ID", &A::ID},
    {"name", &A::name},
    {"description", &A::description},
    {"image", &A::image},
    {"date", &A::date},
    {"isActive", &A::isActive},
    {"isBadge", &A::isBadge},
    {"type", &A::type},
    {"rewardGold", &A::rewardGold},
    {"rewardSilver", &A::rewardSilver},
    {"rewardFollowers", &A::rewardFollowers},
    {"rewardLevel", &A::rewardLevel},
};

template <class R, std::size_t N>
R ReadFields(const json& object, const Field<R> (&fields)[N]) {
    R record;
    for (const Field<R>& field : fields) {
        // The pointer held by the variant fixes the member's type, and with it the test Read
        // applies.
        std::visit([&](auto member) { Read(object, field.name, record.*member); }, field.member);
    }
    return record;
}

// Writes each field in the table, including those still at their defaults.
template <class R, std::size_t N>
json WriteFields(const R& record, const Field<R> (&fields)[N]) {
    json object = json::object();
    for (const Field<R>& field : fields) {
        std::visit([&](auto member) { object[field.name] = record.*member; }, field.member);
    }
    return object;
}

UserAchievement ReadAchievement(const json& object) {
    UserAchievement a = ReadFields(object, AchievementFields);
    // Without this object the qualifiers keep their defaults; if present, it must be an object.
    if (const auto q = object.find("qualifiers"); q != object.end()) {
        a.qualifiers = ReadFields(Object(*q, "qualifiers"), QualifierFields);
    }
    return a;
}

json WriteAchievement(const UserAchievement& a) {
    json object = WriteFields(a, AchievementFields);
    object["qualifiers"] = WriteFields(a.qualifiers, QualifierFields);
    return object;
}

}  // namespace

std::optional<AchievementFileWrapper> AchievementFileWrapper::Parse(const std::string& text, std::string& error) {
    // Checked before parsing, so an oversized text costs no parse; exactly MaxBytes still passes.
    if (text.size() > MaxBytes) {
        error = "more than " + std::to_string(MaxBytes) + " bytes";
        return std::nullopt;
    }
    try {
        // Malformed text throws here and ends in the catch below.
        const json root = json::parse(text);
        Object(root, "the file");
        AchievementFileWrapper file;
        Read(root, "achievement_version", file.achievement_version);
        Read(root, "last_updated", file.last_updated);
        // Taken as written: the loop below runs on the list's own length, not on this count.
        Read(root, "achievement_count", file.achievement_count);
        if (const auto list = root.find("achievements"); list != root.end()) {
            if (!list->is_array()) throw std::invalid_argument("achievements is not an array");
            for (std::size_t i = 0; i < list->size(); ++i) {
                // The index goes into the message, so a wrong third entry reads "achievements[2]
                // is not an object".
                file.achievements.push_back(ReadAchievement(Object((*list)[i], "achievements[" + std::to_string(i) + "]")));
            }
        }
        return file;
    } catch (const std::exception& fault) {
        error = fault.what();
        return std::nullopt;
    }
}

// Gives compact JSON on one line. The strings must be valid UTF-8, or dump throws, and nothing
// here catches it.
std::string AchievementFileWrapper::ToJson() const {
    json list = json::array();
    for (const UserAchievement& a : achievements) list.push_back(WriteAchievement(a));
    json root = json::object();
    root["achievement_version"] = achievement_version;
    root["last_updated"] = last_updated;
    root["achievement_count"] = achievement_count;
    root["achievements"] = std::move(list);
    return root.dump();
}

}  // namespace vellora
