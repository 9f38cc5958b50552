/*
 * Checks that a player record survives being encoded to bytes and decoded again, and that anything
 * else is turned down whole. The tests tell three outcomes apart: Loaded with a record, Malformed
 * for bytes that can't be read as a graph, and NotARecord for a readable graph of the wrong shape.
 * Filled supplies the sample record. Changed reads its bytes into a graph, edits the objects,
 * writes the graph back and decodes it, so that wrong shapes reach the decoder as well-formed
 * files.
 */
#include "core/save/PlayerCloudDataFormat.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/PlayerCloudDataJson.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

namespace vellora {
namespace {

using platform::NrbfArray;
using platform::NrbfClass;
using platform::NrbfClassLayout;
using platform::NrbfGraph;
using platform::NrbfObject;
using platform::NrbfPrimitiveType;
using platform::NrbfType;
using platform::NrbfValue;
using Bytes = std::vector<std::uint8_t>;
using Outcome = PlayerCloudDataFormat::Outcome;

// The values cover what is easily lost on the way: an unset text, an empty one, a non-ASCII name
// and both kinds of date. Tests below depend on details such as the date keys 1 and 2, the two
// pending achievements and the credit of -250, so a change here has to be followed there.
PlayerCloudData Filled() {
    PlayerCloudData record;
    record.playerName = "Zo\u00eb";
    record.bio.reset();
    record.lastLogin = "1767225600";
    // The field is unsigned, so -250 is held as 4294967046, the same 32 bits. Casting it back to a
    // signed number gives -250 again.
    record.credit = static_cast<std::uint32_t>(-250);
    record.unlockedAchievements = std::vector<std::int32_t>{1, 2};
    record.achievementDates = std::map<std::int32_t, SavedDateTime>{{1, {639028223991234567, DateTimeKind::Utc}},
                                                                     {2, {638456688000000000, DateTimeKind::Local}}};
    record.pendingAchievements = std::vector<AchievementInfo>{{7, "1767225600"}, {8, std::nullopt}};
    record.bestShots = std::vector<BestShotPost>{{"gold", 30}, {"silver", 20}, {"", 0}};
    return record;
}

PlayerCloudDataFormat::Decoded RoundTrip(const PlayerCloudData& record) {
    return PlayerCloudDataFormat::Decode(PlayerCloudDataFormat::Encode(record));
}

TEST(PlayerCloudDataFormatTest, ANewRecordReadsBackWithTheDefaults) {
    auto decoded = RoundTrip(PlayerCloudData{});
    // A fatal check, because the record is dereferenced next and is present only when the outcome
    // is Loaded.
    ASSERT_EQ(decoded.outcome, Outcome::Loaded) << decoded.error;
    const PlayerCloudData& record = *decoded.record;
    EXPECT_TRUE(record == PlayerCloudData{});
    // The comparison above would still hold if a default changed, since both sides would change
    // with it. The starting values are therefore spelled out.
    EXPECT_EQ(record.playerName, "Guest");
    EXPECT_EQ(record.bio, "");
    EXPECT_EQ(record.username, "guest");
    EXPECT_EQ(record.playerLastLevel, 1u);
    EXPECT_EQ(record.avatarNumber, 1u);
    EXPECT_EQ(record.commentTagCount, 6u);
    EXPECT_EQ(record.postTagCount, 3u);
    EXPECT_EQ(record.credit, 700u);
    EXPECT_EQ(record.premiumCredit, 50u);
    // Unset is not the same as empty: bio starts as an empty text, these two as no text at all.
    EXPECT_FALSE(record.lastLogin || record.firstLoginDate);
    EXPECT_FALSE(record.unlockedAchievements || record.achievementDates || record.pendingAchievements || record.bestShots);
    EXPECT_TRUE(record.gameTunePrivacyConsent && record.showNotifications && record.collectUserAnalytics &&
                record.collectAdsAnalytics);
    EXPECT_FALSE(record.privacyConsentShown || record.isVerified || record.isFeedbackTutorialComplete);
}

TEST(PlayerCloudDataFormatTest, AFilledRecordReadsBackTheSame) {
    auto decoded = RoundTrip(Filled());
    ASSERT_EQ(decoded.outcome, Outcome::Loaded) << decoded.error;
    // Comparing the printed records first lets a failure show what differs, where the plain
    // comparison below could only say false.
    EXPECT_EQ(PlayerCloudDataJson::Print(*decoded.record, true), PlayerCloudDataJson::Print(Filled(), true));
    EXPECT_TRUE(*decoded.record == Filled());
    // The best shots keep their order; the negative balance reads back as the same signed value.
    EXPECT_EQ((*decoded.record->bestShots)[0].id, "gold");
    EXPECT_EQ((*decoded.record->bestShots)[2].id, "");
    EXPECT_EQ(static_cast<std::int32_t>(decoded.record->credit), -250);
}

// Decodes the encoded record after `change` has edited its objects (given a copy of each).
PlayerCloudDataFormat::Decoded Changed(const std::function<void(const NrbfGraph&, std::int32_t, NrbfObject&)>& change) {
    auto read = platform::NrbfReader::Read(PlayerCloudDataFormat::Encode(Filled()));
    NrbfGraph changed;
    for (const auto& [id, object] : read.graph->Objects()) {
        // The edit works on a copy while the graph passed along still shows the unedited objects.
        // Ids are kept, so references between objects still resolve. A copied instance goes on
        // sharing its layout with the original, which is why layout edits go through OwnLayout.
        NrbfObject copy = object;
        change(*read.graph, id, copy);
        changed.Insert(id, std::move(copy));
    }
    // The root id is held apart from the objects, so it has to be carried over as well.
    changed.root = read.graph->root;
    return PlayerCloudDataFormat::Decode(platform::NrbfWriter::Write(changed));
}

// A prefix is enough because generic class names go on with their type arguments: the one ending
// in System.Int32 finds the list of unlocked achievements but not the list of pending ones. Null
// means another kind of object or another class. Otherwise the pointer leads into the object
// passed in and is valid no longer than that object.
NrbfClass* ClassNamed(NrbfObject& object, std::string_view prefix) {
    auto* instance = std::get_if<NrbfClass>(&object.content);
    return instance && instance->layout->name.starts_with(prefix) ? instance : nullptr;
}

// Unlike ClassNamed, this needs the whole name to match. It looks at the declared element type and
// not at the items, so nulls among them make no difference.
NrbfArray* ArrayOf(NrbfObject& object, std::string_view elementClass) {
    auto* array = std::get_if<NrbfArray>(&object.content);
    return array && array->elementType.className == elementClass ? array : nullptr;
}

// Edits the layout of an instance (a copy, so that other instances keep theirs).
NrbfClassLayout& OwnLayout(NrbfClass& instance) {
    // The instance points at the new layout before the reference is returned, so it keeps alive
    // what the caller edits, and instance.layout already shows the copy.
    auto layout = std::make_shared<NrbfClassLayout>(*instance.layout);
    instance.layout = layout;
    return *layout;
}

// Replaces the value alone; the type declared in the layout stays. That is how a member declared
// as a text comes to hold a number.
void SetMember(NrbfClass& instance, std::string_view member, NrbfValue value) {
    instance.values[instance.IndexOf(member)] = value;
}

TEST(PlayerCloudDataFormatTest, GraphsOfAnotherShapeAreNotRecords) {
    using Change = std::function<void(const NrbfGraph&, std::int32_t, NrbfObject&)>;
    // The root is picked by id, not by class name, so the edit may rename its class. std::get
    // would throw if the root were not a class instance.
    auto onRoot = [](std::function<void(NrbfClass&, std::int32_t)> edit) -> Change {
        return [edit](const NrbfGraph& graph, std::int32_t id, NrbfObject& object) {
            if (id == graph.root) edit(std::get<NrbfClass>(object.content), id);
        };
    };
    auto onClass = [](std::string prefix, std::function<void(NrbfClass&, std::int32_t)> edit) -> Change {
        // Runs for every object that matches. In the date key case both pairs, 1 and 2, are set to
        // key 1, which makes the duplicate.
        return [prefix, edit](const NrbfGraph&, std::int32_t id, NrbfObject& object) {
            if (NrbfClass* instance = ClassNamed(object, prefix)) edit(*instance, id);
        };
    };
    auto onArray = [](std::string elementClass, std::function<void(NrbfArray&)> edit) -> Change {
        return [elementClass, edit](const NrbfGraph&, std::int32_t, NrbfObject& object) {
            if (NrbfArray* array = ArrayOf(object, elementClass)) edit(*array);
        };
    };
    struct Case {
        const char* name;
        Change change;
        const char* error;
    };
    // The edited graphs can still be written and read, so the refusal must come from the shape of
    // the record and not from damaged bytes. The error is a fragment to be found in the full
    // message.
    const Case cases[] = {
        {"another root class", onRoot([](NrbfClass& root, auto) { OwnLayout(root).name = "PlayerCloudDataV2"; }),
         "the root object is a PlayerCloudDataV2"},
        {"the root class of another library",
         onRoot([](NrbfClass& root, auto) { OwnLayout(root).library = "Other, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"; }),
         "not a PlayerCloudData"},
        {"a member missing",
         onRoot([](NrbfClass& root, auto) {
             // The index is looked up while the layout still has the member. Member and value are
             // then erased together, since the two lists match by position. The record has 68
             // members, so one less gives the 67 in the message; these counts change whenever the
             // record gains or loses a member.
             auto index = root.IndexOf("credit");
             // OwnLayout runs before the argument is evaluated, so root.layout is already the copy
             // and the iterator belongs to the list being erased from.
             OwnLayout(root).members.erase(root.layout->members.begin() + index);
             root.values.erase(root.values.begin() + index);
         }),
         "has 67 members"},
        {"a member more",
         onRoot([](NrbfClass& root, auto) {
             // Layout and values both grow by one, which keeps the instance well formed, and 68 +
             // 1 gives the 69 in the message.
             OwnLayout(root).members.push_back({"coins", NrbfType::Primitive(NrbfPrimitiveType::Int32)});
             root.values.push_back(NrbfValue::Int32(1));
         }),
         "has 69 members"},
        {"a member renamed", onRoot([](NrbfClass& root, auto) { OwnLayout(root).members[root.IndexOf("credit")].name = "coins"; }),
         "has no member credit"},
        {"a member of another type",
         onRoot([](NrbfClass& root, auto) {
             // Type and value change together, so the instance agrees with its own layout and only
             // the record's expectation is broken. A signed type of the same width is refused too,
             // although the 32 bits would be the same.
             auto index = root.IndexOf("credit");
             OwnLayout(root).members[index].type = NrbfType::Primitive(NrbfPrimitiveType::Int32);
             root.values[index] = NrbfValue::Int32(-250);
         }),
         "PlayerCloudData.credit: has another type"},
        {"a text holding a number", onRoot([](NrbfClass& root, auto) { SetMember(root, "playerName", NrbfValue::Int32(5)); }),
         "playerName: holds a primitive"},
        {"a text referring to the record", onRoot([](NrbfClass& root, std::int32_t id) { SetMember(root, "bio", NrbfValue::Reference(id)); }),
         "bio: is not a text"},
        {"best shots referring to the record",
         onRoot([](NrbfClass& root, std::int32_t id) { SetMember(root, "bestShots", NrbfValue::Reference(id)); }),
         "bestShots: is not an array"},
        {"a list holding itself", onClass("System.Collections.Generic.List`1[[System.Int32",
                                          [](NrbfClass& list, std::int32_t id) { SetMember(list, "_items", NrbfValue::Reference(id)); }),
         "unlockedAchievements._items: is not an array"},
        {"a list longer than its items",
         onClass("System.Collections.Generic.List`1[[AchievementInfo", [](NrbfClass& list, auto) { SetMember(list, "_size", NrbfValue::Int32(9)); }),
         "pendingAchievements: counts 9 elements"},
        {"a list of negative size",
         onClass("System.Collections.Generic.List`1[[System.Int32", [](NrbfClass& list, auto) { SetMember(list, "_size", NrbfValue::Int32(-1)); }),
         "unlockedAchievements: counts -1 elements"},
        {"a null pending achievement", onArray("AchievementInfo", [](NrbfArray& array) { array.items[1].second = NrbfValue::Null(); }),
         "pendingAchievements: has a null element"},
        {"a null best shot", onArray("BestShotPost", [](NrbfArray& array) { array.items[0].second = NrbfValue::Null(); }),
         "bestShots: has a null element"},
        {"a best shot of another class", onClass("BestShotPost", [](NrbfClass& shot, auto) { OwnLayout(shot).name = "AchievementInfo"; }),
         "bestShots element: is not a BestShotPost"},
        {"a date key twice", onClass("System.Collections.Generic.KeyValuePair", [](NrbfClass& pair, auto) { SetMember(pair, "key", NrbfValue::Int32(1)); }),
         "achievementDates: holds the key 1 twice"},
        {"dates without their pairs",
         onClass("System.Collections.Generic.Dictionary",
                 [](NrbfClass& map, auto) {
                     // HashSize stays as encoded here, so the missing pairs are an error. The next
                     // test sets it to 0 and gets an empty map instead.
                     auto index = map.IndexOf("KeyValuePairs");
                     OwnLayout(map).members.erase(map.layout->members.begin() + index);
                     map.values.erase(map.values.begin() + index);
                 }),
         "achievementDates: has no pairs"},
    };
    for (const Case& c : cases) {
        auto decoded = Changed(c.change);
        // These checks are not fatal and carry the case's name, so one wrong row does not hide the
        // rows after it.
        EXPECT_EQ(decoded.outcome, Outcome::NotARecord) << c.name << ": " << decoded.error;
        EXPECT_FALSE(decoded.record) << c.name;
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << c.name << ": " << decoded.error;
    }

    // Changed only edits the objects of a record's graph, so a graph whose single object is a text
    // is built by hand.
    NrbfGraph text;
    text.root = text.Add({platform::NrbfString{"PlayerCloudData"}, false});
    auto decoded = PlayerCloudDataFormat::Decode(platform::NrbfWriter::Write(text));
    EXPECT_EQ(decoded.outcome, Outcome::NotARecord);
    EXPECT_EQ(decoded.error, "the root object is not a class instance");
}

TEST(PlayerCloudDataFormatTest, MembersAreFoundByNameAsTheStandardReaderFindsThem) {
    // Members in another order still bind; a dictionary that declares no buckets is empty whatever pairs follow.
    auto decoded = Changed([](const NrbfGraph& graph, std::int32_t id, NrbfObject& object) {
        if (id == graph.root) {
            auto& root = std::get<NrbfClass>(object.content);
            NrbfClassLayout& layout = OwnLayout(root);
            // Both lists are reversed, so each value still sits at its member's position and only
            // the order in the file differs.
            std::reverse(layout.members.begin(), layout.members.end());
            std::reverse(root.values.begin(), root.values.end());
        } else if (NrbfClass* map = ClassNamed(object, "System.Collections.Generic.Dictionary")) {
            SetMember(*map, "HashSize", NrbfValue::Int32(0));
        }
    });
    ASSERT_EQ(decoded.outcome, Outcome::Loaded) << decoded.error;
    PlayerCloudData expected = Filled();
    // emplace replaces the two dates with a map that is present but empty. After reset there would
    // be no map at all, which is a different value.
    expected.achievementDates.emplace();
    EXPECT_TRUE(*decoded.record == expected);
}

TEST(PlayerCloudDataFormatTest, DamagedFilesAreUnreadableNeverHalfRead) {
    Bytes file = PlayerCloudDataFormat::Encode(Filled());
    // The sizes run from 0 to one byte short of the whole, so the empty file and the one lacking
    // only its last byte are both covered. The fatal check stops at the first wrong cut instead of
    // reporting all that follow.
    for (std::size_t size = 0; size < file.size(); ++size) {
        auto decoded = PlayerCloudDataFormat::Decode(std::span(file.data(), size));
        ASSERT_EQ(decoded.outcome, Outcome::Malformed) << "cut to " << size << " bytes";
        EXPECT_FALSE(decoded.record);
    }
    // Any single damaged byte ends in some outcome, without a crash (the sanitiser build checks the rest).
    for (std::size_t at = 0; at < file.size(); ++at) {
        Bytes damaged = file;
        // The mask is not zero, so the byte really changes: 0x00 becomes 0xA5 and 0x01 becomes
        // 0xA4.
        damaged[at] ^= 0xA5;
        auto decoded = PlayerCloudDataFormat::Decode(damaged);
        // The outcome itself is left open, since a changed letter inside a text can still give a
        // readable record. What must hold is that a record is present exactly when the outcome is
        // Loaded.
        EXPECT_EQ(decoded.record.has_value(), decoded.outcome == Outcome::Loaded);
    }
    // Bytes that are no graph at all count as Malformed, not as NotARecord, which needs a graph
    // that could be read.
    EXPECT_EQ(PlayerCloudDataFormat::Decode(Bytes{'{', '}'}).outcome, Outcome::Malformed);
}

}  // namespace
}  // namespace vellora
