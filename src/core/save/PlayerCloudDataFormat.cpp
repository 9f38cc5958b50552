/*
 * Turns a save record into the bytes of an MS-NRBF object graph and back. For writing, Builder
 * adds an object for each text, collection and element that is present, children before the parent
 * that refers to them, and the finished graph goes to the writer. For reading, the reader first
 * rebuilds a graph from the bytes; Binder then walks it from the root, compares names and declared
 * types, and copies the values into a fresh record. Both directions draw on the same name
 * constants and on PlayerCloudData::Fields(), so a change to one shape has to suit both.
 */
#include "core/save/PlayerCloudDataFormat.h"

#include <algorithm>
#include <memory>
#include <limits>
#include <stdexcept>

#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

namespace vellora {

using platform::NrbfArray;
using platform::NrbfBinaryType;
using platform::NrbfClass;
using platform::NrbfClassLayout;
using platform::NrbfGraph;
using platform::NrbfObject;
using platform::NrbfPrimitiveType;
using platform::NrbfString;
using platform::NrbfType;
using platform::NrbfValue;

namespace {

// Joins several lambdas into one callable whose call operators overload each other, so std::visit
// picks the lambda that matches the type of the alternative held.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Deduces the base classes from the lambdas passed in, whose types cannot be written out.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Type names as the base library writes them.
const std::string BaseLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// These constants are built from the ones above them. Within one source file they are initialised
// from top to bottom, so a name has to stay below the names it uses.
const std::string Int32Argument = "[System.Int32, " + BaseLibrary + "]";
const std::string DateTimeArgument = "[System.DateTime, " + BaseLibrary + "]";
const std::string IntListName = "System.Collections.Generic.List`1[" + Int32Argument + "]";
const std::string DateMapName =
    "System.Collections.Generic.Dictionary`2[" + Int32Argument + "," + DateTimeArgument + "]";
const std::string ComparerName = "System.Collections.Generic.GenericEqualityComparer`1[" + Int32Argument + "]";
const std::string PairName = "System.Collections.Generic.KeyValuePair`2[" + Int32Argument + "," + DateTimeArgument + "]";
const std::string PairArrayName = PairName + "[]";
const std::string Library(PlayerCloudDataFormat::LibraryName);
// The element type belongs to the game's library, so its full library name stands inside the
// brackets although the list itself is a base library class.
const std::string AchievementListName = "System.Collections.Generic.List`1[[AchievementInfo, " + Library + "]]";

NrbfType Primitive(NrbfPrimitiveType type) { return NrbfType::Primitive(type); }
NrbfType GameClass(const std::string& name) { return NrbfType::Class(name, Library); }

// The declared type of each field's member.
NrbfType MemberType(const PlayerCloudData::Field& field) {
    // The variant holds a pointer to a member, and only its type matters here; no record is
    // needed. A field of a new type fails to compile until a lambda for it is added, and
    // Builder::Value and Binder::Read need an overload for it as well.
    return std::visit(
        Overloaded{
            [](PlayerCloudData::Text PlayerCloudData::*) { return NrbfType::String(); },
            [](std::uint32_t PlayerCloudData::*) { return Primitive(NrbfPrimitiveType::UInt32); },
            [](std::int32_t PlayerCloudData::*) { return Primitive(NrbfPrimitiveType::Int32); },
            [](bool PlayerCloudData::*) { return Primitive(NrbfPrimitiveType::Boolean); },
            [](PlayerCloudData::IntList PlayerCloudData::*) { return NrbfType::SystemClass(IntListName); },
            [](PlayerCloudData::DateMap PlayerCloudData::*) { return NrbfType::SystemClass(DateMapName); },
            [](PlayerCloudData::AchievementList PlayerCloudData::*) {
                return NrbfType::SystemClass(AchievementListName);
            },
            [](PlayerCloudData::BestShotArray PlayerCloudData::*) { return GameClass("BestShotPost[]"); },
        },
        field.member);
}

using Layout = std::shared_ptr<const NrbfClassLayout>;

// The layout is const once made, so many instances can point to the same one without any of them
// changing it for the others.
Layout MakeLayout(std::string name, std::string library, std::vector<platform::NrbfMemberInfo> members) {
    return std::make_shared<const NrbfClassLayout>(NrbfClassLayout{std::move(name), std::move(library), std::move(members)});
}

// The class records of the file, shared by all instances as the format shares them.
struct Layouts {
    Layout root, intList, dateMap, emptyDateMap, comparer, pair, achievementList, achievement, bestShot;

    // The member order given here is a contract with Builder, which supplies values by position:
    // the values listed for an instance must follow the order of its layout's members. Binder
    // looks members up by name and does not depend on it.
    Layouts() {
        std::vector<platform::NrbfMemberInfo> fields;
        for (const auto& field : PlayerCloudData::Fields()) fields.push_back({std::string(field.name), MemberType(field)});
        // Root members follow Fields(), the same sequence Builder::Build walks when it appends the
        // root's values, so name and value stay paired.
        root = MakeLayout(std::string(PlayerCloudDataFormat::ClassName), Library, std::move(fields));
        intList = MakeLayout(IntListName, "",
                             {{"_items", NrbfType::PrimitiveArray(NrbfPrimitiveType::Int32)},
                              {"_size", Primitive(NrbfPrimitiveType::Int32)},
                              {"_version", Primitive(NrbfPrimitiveType::Int32)}});
        // An empty dictionary is written as a new one is: without its pairs.
        emptyDateMap = MakeLayout(DateMapName, "",
                                  {{"Version", Primitive(NrbfPrimitiveType::Int32)},
                                   {"Comparer", NrbfType::SystemClass(ComparerName)},
                                   {"HashSize", Primitive(NrbfPrimitiveType::Int32)}});
        // Has the three members of the empty form plus the pairs. Both layouts carry the same
        // class name, which is why Binder accepts three or four members for this class.
        dateMap = MakeLayout(DateMapName, "",
                             {{"Version", Primitive(NrbfPrimitiveType::Int32)},
                              {"Comparer", NrbfType::SystemClass(ComparerName)},
                              {"HashSize", Primitive(NrbfPrimitiveType::Int32)},
                              {"KeyValuePairs", NrbfType::SystemClass(PairArrayName)}});
        // The comparer has no state; an instance is written only because the dictionary has a
        // member that refers to it.
        comparer = MakeLayout(ComparerName, "", {});
        pair = MakeLayout(PairName, "",
                          {{"key", Primitive(NrbfPrimitiveType::Int32)}, {"value", Primitive(NrbfPrimitiveType::DateTime)}});
        achievementList = MakeLayout(AchievementListName, "",
                                     {{"_items", GameClass("AchievementInfo[]")},
                                      {"_size", Primitive(NrbfPrimitiveType::Int32)},
                                      {"_version", Primitive(NrbfPrimitiveType::Int32)}});
        achievement = MakeLayout("AchievementInfo", Library,
                                 {{"id", Primitive(NrbfPrimitiveType::Int32)}, {"date", NrbfType::String()}});
        bestShot = MakeLayout("BestShotPost", Library,
                              {{"id", NrbfType::String()}, {"likes", Primitive(NrbfPrimitiveType::UInt32)}});
    }

    static const Layouts& Get() {
        // Built on the first call and kept until the program ends, so the references that Builders
        // hold stay valid. The language makes this initialisation happen once even when threads
        // race to it.
        static const Layouts layouts;
        return layouts;
    }
};

// A raw date-time keeps its kind in the top two bits of 64 and its ticks in the 62 below.
constexpr int KindShift = 62;

// The numeric value of the kind goes into the file as it is, so the values of DateTimeKind have to
// agree with the numbers FromRawDateTime tells apart.
std::uint64_t RawDateTime(const SavedDateTime& moment) {
    // Clamped so that whatever the game holds, the file reads back.
    auto ticks = static_cast<std::uint64_t>(std::clamp<std::int64_t>(moment.ticks, 0, SavedDateTime::MaxTicks));
    return ticks | static_cast<std::uint64_t>(moment.kind) << KindShift;
}

SavedDateTime FromRawDateTime(std::uint64_t raw) {
    // Kind 3 is local time marked as the second pass through an hour the clocks repeat; it is local time.
    std::uint64_t kind = raw >> KindShift;
    // The mask removes the kind before the ticks are taken. A raw value of (1 << 62) | 5 gives
    // kind 1 and 5 ticks, so Utc. Raw kinds 2 and 3 both become Local, and the difference between
    // them is not kept for a later write.
    return {static_cast<std::int64_t>(raw & platform::NrbfDateTimeTicksMask),
            kind == 0 ? DateTimeKind::Unspecified : kind == 1 ? DateTimeKind::Utc : DateTimeKind::Local};
}

// The bucket count a dictionary of `count` entries declares: a prime, as the base library's are.
std::int32_t HashSize(std::size_t count) {
    // Trial division up to the square root: a composite number has a divisor no greater than that,
    // so a larger one need not be tried.
    auto isPrime = [](std::size_t n) {
        for (std::size_t d = 2; d * d <= n; ++d) {
            if (n % d == 0) return false;
        }
        return true;
    };
    // Starting at 3 or above keeps 0 and 1 away from isPrime, which would accept them. A count of
    // 4 gives 5; a count of 8 passes over 8, 9 and 10 and gives 11.
    std::size_t size = std::max<std::size_t>(count, 3);
    while (!isPrime(size)) ++size;
    // The cast cannot overflow for a count that passed Length: the largest 32-bit signed value,
    // 2147483647, is itself prime, so the search stops there at the latest.
    return static_cast<std::int32_t>(size);
}

// Collects the objects of one record. Each Value overload returns what the parent stores for a
// field: a primitive in place, null, or a reference to an object it has just added to graph_.
// Build moves the graph out, so an instance serves for one call.
class Builder {
public:
    NrbfGraph Build(const PlayerCloudData& record) {
        NrbfClass root{layouts_.root, {}};
        for (const auto& field : PlayerCloudData::Fields()) {
            // The type of record.*member selects the Value overload. Children enter the graph
            // during this loop, while the root itself is still a local object.
            root.values.push_back(std::visit([&](auto member) { return Value(record.*member); }, field.member));
        }
        // Added last, because the root's values have to be complete before it is moved into the
        // graph; its id then marks where reading starts.
        graph_.root = graph_.Add({std::move(root), false});
        return std::move(graph_);
    }

private:
    NrbfValue Value(const PlayerCloudData::Text& text) {
        // An absent text becomes null, while an empty one becomes a string object of length zero.
        // Binder keeps the two apart in the same way.
        if (!text) return NrbfValue::Null();
        return Add(NrbfString{*text});
    }
    NrbfValue Value(std::uint32_t value) { return NrbfValue::UInt32(value); }
    NrbfValue Value(std::int32_t value) { return NrbfValue::Int32(value); }
    NrbfValue Value(bool value) { return NrbfValue::Boolean(value); }

    // Items are stored as pairs of index and value in rising index order, the order
    // Binder::Elements relies on. An empty list still gets a list object and an array of length 0,
    // so it does not read back as null.
    NrbfValue Value(const PlayerCloudData::IntList& list) {
        if (!list) return NrbfValue::Null();
        NrbfArray items{NrbfType::Primitive(NrbfPrimitiveType::Int32), Length(list->size()), {}};
        for (std::size_t i = 0; i < list->size(); ++i) items.items.emplace_back(Length(i), NrbfValue::Int32((*list)[i]));
        return List(layouts_.intList, std::move(items));
    }

    NrbfValue Value(const PlayerCloudData::DateMap& map) {
        if (!map) return NrbfValue::Null();
        std::int32_t count = Length(map->size());
        // Added before the test for emptiness, since both forms of the dictionary refer to a
        // comparer.
        NrbfValue comparer = Add(NrbfClass{layouts_.comparer, {}});
        if (map->empty()) {
            // The hash size of 0 is what tells Binder that there are no pairs to look for.
            return Add(NrbfClass{layouts_.emptyDateMap, {NrbfValue::Int32(0), comparer, NrbfValue::Int32(0)}});
        }
        NrbfArray pairs{NrbfType::SystemClass(PairName), count, {}};
        for (const auto& [key, moment] : *map) {
            NrbfClass pair{layouts_.pair, {NrbfValue::Int32(key), NrbfValue::DateTime(RawDateTime(moment))}};
            // The flag marks the pair as a value type, which a KeyValuePair is; the other objects
            // built here leave it false.
            pairs.items.emplace_back(Length(pairs.items.size()), Add(std::move(pair), true));
        }
        // The values follow the order of the dateMap layout, and the version is set to the number
        // of entries. For 4 entries that means version 4, hash size 5 and an array of 4 pairs.
        return Add(NrbfClass{layouts_.dateMap,
                             {NrbfValue::Int32(count), comparer, NrbfValue::Int32(HashSize(map->size())),
                              Add(std::move(pairs))}});
    }

    NrbfValue Value(const PlayerCloudData::AchievementList& list) {
        if (!list) return NrbfValue::Null();
        NrbfArray items{GameClass("AchievementInfo"), Length(list->size()), {}};
        for (const AchievementInfo& info : *list) {
            // The date goes through the text overload, so an absent date becomes a null member of
            // an element that is itself present.
            NrbfClass element{layouts_.achievement, {NrbfValue::Int32(info.id), Value(info.date)}};
            items.items.emplace_back(Length(items.items.size()), Add(std::move(element)));
        }
        return List(layouts_.achievementList, std::move(items));
    }

    NrbfValue Value(const PlayerCloudData::BestShotArray& shots) {
        if (!shots) return NrbfValue::Null();
        NrbfArray items{GameClass("BestShotPost"), Length(shots->size()), {}};
        for (const BestShotPost& shot : *shots) {
            NrbfClass element{layouts_.bestShot, {Value(shot.id), NrbfValue::UInt32(shot.likes)}};
            items.items.emplace_back(Length(items.items.size()), Add(std::move(element)));
        }
        // A plain array in the game's format, so the field refers to it directly, without the list
        // object that List would wrap around it.
        return Add(std::move(items));
    }

    // A list holds its items in an array of exactly its size; its version counts the items added.
    NrbfValue List(const Layout& layout, NrbfArray items) {
        // Taken before items is moved from. A list of 3 gets an array of length 3, _size 3 and
        // _version 3.
        NrbfValue size = NrbfValue::Int32(items.length);
        return Add(NrbfClass{layout, {Add(std::move(items)), size, size}});
    }

    // Puts the object into the graph and returns a reference to its id. The content is moved in,
    // so whatever it refers to has to be in the graph and part of it beforehand.
    template <class Content>
    NrbfValue Add(Content content, bool valueType = false) {
        return NrbfValue::Reference(graph_.Add(NrbfObject{std::move(content), valueType}));
    }

    // Sizes and indexes in the format are signed 32-bit numbers. A larger size throws here instead
    // of wrapping to a wrong or negative count.
    static std::int32_t Length(std::size_t size) {
        if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::length_error("PlayerCloudDataFormat: collection too large");
        }
        return static_cast<std::int32_t>(size);
    }

    const Layouts& layouts_ = Layouts::Get();
    NrbfGraph graph_;
};

// A type of its own, so that Decode turns only shape mismatches into NotARecord and lets other
// exceptions pass.
struct ShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the record out of a graph, checking every class, member and type on the way; anything else is a
// ShapeError. The walk follows the record's fixed shape, so cycles in a hostile graph end in a type mismatch.
class Binder {
public:
    // Keeps only a reference, so the graph has to outlive the Binder. The record it returns holds
    // copies and does not depend on the graph.
    explicit Binder(const NrbfGraph& graph) : graph_(graph) {}

    PlayerCloudData Bind() {
        const NrbfObject* rootObject = graph_.Find(graph_.root);
        const auto* root = std::get_if<NrbfClass>(&rootObject->content);
        if (!root) throw ShapeError("the root object is not a class instance");
        // Both name and library must match exactly, version part included, so a class of the same
        // name from another library is refused.
        if (root->layout->name != PlayerCloudDataFormat::ClassName || root->layout->library != Library) {
            throw ShapeError("the root object is a " + root->layout->name + " of \"" + root->layout->library +
                             "\", not a " + std::string(PlayerCloudDataFormat::ClassName));
        }
        // The exact count does half of the check against unknown members. The loop below finds
        // each field by name, so with distinct field names and an equal count no room is left for
        // another member. Their order in the file does not matter.
        Members(*root, PlayerCloudData::FieldCount, PlayerCloudData::FieldCount);
        PlayerCloudData record;
        for (const auto& field : PlayerCloudData::Fields()) {
            std::string name(field.name);
            const NrbfValue& value = Member(*root, name, MemberType(field));
            // The member pointer gives a reference into the new record, and its type selects the
            // Read overload that fills it.
            std::visit([&](auto member) { Read(value, record.*member, name); }, field.member);
        }
        return record;
    }

private:
    [[noreturn]] static void Fail(const std::string& where, const std::string& what) { throw ShapeError(where + ": " + what); }

    static void Members(const NrbfClass& instance, std::size_t least, std::size_t most) {
        std::size_t count = instance.layout->members.size();
        if (count < least || count > most) {
            Fail(instance.layout->name, "has " + std::to_string(count) + " members");
        }
    }

    // Returns null only when the member is absent, which lets a caller treat it as optional. A
    // member that exists with another declared type is an error, not an absence.
    static const NrbfValue* FindMember(const NrbfClass& instance, const std::string& name, const NrbfType& type) {
        std::ptrdiff_t index = instance.IndexOf(name);
        if (index < 0) return nullptr;
        if (!(instance.layout->members[index].type == type)) Fail(instance.layout->name + "." + name, "has another type");
        const NrbfValue& value = instance.values[index];
        // The declared type alone does not settle what is stored. A null passes here and is left
        // to the caller, since for some members it is a valid value.
        if (type.kind != NrbfBinaryType::Primitive && value.kind == NrbfValue::Kind::Primitive) {
            Fail(instance.layout->name + "." + name, "holds a primitive");
        }
        return &value;
    }

    static const NrbfValue& Member(const NrbfClass& instance, const std::string& name, const NrbfType& type) {
        const NrbfValue* value = FindMember(instance, name, type);
        if (!value) Fail(instance.layout->name, "has no member " + name);
        return *value;
    }

    const NrbfClass& ClassAt(const NrbfValue& value, const std::string& name, const std::string& library,
                             const std::string& where) const {
        // A null, a primitive, and a reference to a string or an array all leave the pointer null,
        // so they end in the same failure as an instance of the wrong class.
        const NrbfClass* instance = value.kind == NrbfValue::Kind::Reference ? graph_.FindAs<NrbfClass>(value.Id()) : nullptr;
        if (!instance || instance->layout->name != name || instance->layout->library != library) {
            Fail(where, "is not a " + name);
        }
        return *instance;
    }

    const NrbfArray& ArrayAt(const NrbfValue& value, const NrbfType& elementType, const std::string& where) const {
        const NrbfArray* array = value.kind == NrbfValue::Kind::Reference ? graph_.FindAs<NrbfArray>(value.Id()) : nullptr;
        // Compares the element type stored with the array itself, which is separate from the type
        // the referring member declares; ListItems checks both.
        if (!array || !(array->elementType == elementType)) Fail(where, "is not an array of the expected type");
        return *array;
    }

    // The first `count` elements of an array, none of them null.
    static std::vector<NrbfValue> Elements(const NrbfArray& array, std::int32_t count, const std::string& where) {
        // The array may be longer than the count, as a list may have spare capacity, but not
        // shorter. This also bounds the cast in the size comparison at the end.
        if (count < 0 || count > array.length) Fail(where, "counts " + std::to_string(count) + " elements");
        std::vector<NrbfValue> elements;
        for (const auto& [index, value] : array.items) {
            if (index >= count) break;
            // Indexes missing from items count as null. With count 3 and items at 0 and 2, the
            // item at index 2 meets elements.size() == 1, the loop stops, and 1 against 3 fails
            // below. The vector grows with the items found, so a large declared count reserves
            // nothing by itself.
            if (index != static_cast<std::int32_t>(elements.size()) || value.kind == NrbfValue::Kind::Null) break;
            elements.push_back(value);
        }
        if (elements.size() != static_cast<std::size_t>(count)) Fail(where, "has a null element");
        return elements;
    }

    static std::int32_t Int32(const NrbfValue& value) { return value.AsInt32(); }

    void Read(const NrbfValue& value, PlayerCloudData::Text& out, const std::string& where) const {
        if (value.kind == NrbfValue::Kind::Null) {
            out.reset();
            return;
        }
        const NrbfString* text = value.kind == NrbfValue::Kind::Reference ? graph_.FindAs<NrbfString>(value.Id()) : nullptr;
        if (!text) Fail(where, "is not a text");
        out = text->text;
    }
    void Read(const NrbfValue& value, std::uint32_t& out, const std::string&) const { out = value.AsUInt32(); }
    void Read(const NrbfValue& value, std::int32_t& out, const std::string&) const { out = value.AsInt32(); }
    void Read(const NrbfValue& value, bool& out, const std::string&) const { out = value.AsBoolean(); }

    // A list: its items array, of which the first _size elements count.
    std::vector<NrbfValue> ListItems(const NrbfValue& value, const std::string& listName, const NrbfType& itemsType,
                                     const NrbfType& elementType, const std::string& where) const {
        const NrbfClass& list = ClassAt(value, listName, "", where);
        Members(list, 3, 3);
        const NrbfValue& items = Member(list, "_items", itemsType);
        // Says how much of the array is in use: an array of length 4 with _size 2 yields its first
        // two elements, and whatever the others hold is not looked at.
        std::int32_t size = Int32(Member(list, "_size", Primitive(NrbfPrimitiveType::Int32)));
        // Called for its check alone: the version must exist as an Int32, but its value has no
        // meaning for the record.
        Member(list, "_version", Primitive(NrbfPrimitiveType::Int32));
        return Elements(ArrayAt(items, elementType, where + "._items"), size, where);
    }

    void Read(const NrbfValue& value, PlayerCloudData::IntList& out, const std::string& where) const {
        if (value.kind == NrbfValue::Kind::Null) return out.reset();
        // Creates the collection before the items are read, so an empty list ends up present and
        // empty instead of null.
        out.emplace();
        for (const NrbfValue& item : ListItems(value, IntListName, NrbfType::PrimitiveArray(NrbfPrimitiveType::Int32),
                                               Primitive(NrbfPrimitiveType::Int32), where)) {
            out->push_back(item.AsInt32());
        }
    }

    void Read(const NrbfValue& value, PlayerCloudData::DateMap& out, const std::string& where) const {
        if (value.kind == NrbfValue::Kind::Null) return out.reset();
        const NrbfClass& map = ClassAt(value, DateMapName, "", where);
        // Three members when the dictionary is empty, four when the pairs are there; the checks
        // below decide which case applies.
        Members(map, 3, 4);
        Member(map, "Version", Primitive(NrbfPrimitiveType::Int32));
        // Only its presence is required. The comparer's type and content have no influence on the
        // entries read.
        if (map.IndexOf("Comparer") < 0) Fail(where, "has no comparer");
        std::int32_t hashSize = Int32(Member(map, "HashSize", Primitive(NrbfPrimitiveType::Int32)));
        const NrbfValue* pairs = FindMember(map, "KeyValuePairs", NrbfType::SystemClass(PairArrayName));
        // Version, Comparer and HashSize are known to exist by now, so a fourth member that is not
        // KeyValuePairs must be a foreign one.
        if (map.layout->members.size() == 4 && !pairs) Fail(where, "has an unknown member");
        if (hashSize < 0) Fail(where, "has a negative hash size");
        out.emplace();
        if (hashSize == 0) return;  // a dictionary that never held an entry; any pairs are not read, as by the base library
        if (!pairs) Fail(where, "has no pairs");
        const NrbfArray& array = ArrayAt(*pairs, NrbfType::SystemClass(PairName), where + ".KeyValuePairs");
        // Unlike a list, this array has no separate size, so its full length counts and a null
        // anywhere in it is an error.
        for (const NrbfValue& element : Elements(array, array.length, where + ".KeyValuePairs")) {
            const NrbfClass& pair = ClassAt(element, PairName, "", where + " pair");
            Members(pair, 2, 2);
            std::int32_t key = Int32(Member(pair, "key", Primitive(NrbfPrimitiveType::Int32)));
            // Takes the raw 64 bits, since the kind has to be split from the ticks first.
            SavedDateTime moment = FromRawDateTime(Member(pair, "value", Primitive(NrbfPrimitiveType::DateTime)).bits);
            // emplace leaves an existing entry alone and reports false, so a repeated key is
            // refused instead of one of the two dates being dropped silently.
            if (!out->emplace(key, moment).second) Fail(where, "holds the key " + std::to_string(key) + " twice");
        }
    }

    void Read(const NrbfValue& value, PlayerCloudData::AchievementList& out, const std::string& where) const {
        if (value.kind == NrbfValue::Kind::Null) return out.reset();
        out.emplace();
        for (const NrbfValue& item : ListItems(value, AchievementListName, GameClass("AchievementInfo[]"),
                                               GameClass("AchievementInfo"), where)) {
            const NrbfClass& info = ClassAt(item, "AchievementInfo", Library, where + " item");
            Members(info, 2, 2);
            AchievementInfo achievement;
            achievement.id = Int32(Member(info, "id", Primitive(NrbfPrimitiveType::Int32)));
            // Reuses the text overload, so a null date is accepted and leaves the optional empty,
            // although a null element is not.
            Read(Member(info, "date", NrbfType::String()), achievement.date, where + " item date");
            out->push_back(std::move(achievement));
        }
    }

    void Read(const NrbfValue& value, PlayerCloudData::BestShotArray& out, const std::string& where) const {
        if (value.kind == NrbfValue::Kind::Null) return out.reset();
        // Reads the array without a list around it, matching what Builder writes for this field.
        // Its full length counts.
        const NrbfArray& array = ArrayAt(value, GameClass("BestShotPost"), where);
        out.emplace();
        for (const NrbfValue& element : Elements(array, array.length, where)) {
            const NrbfClass& shot = ClassAt(element, "BestShotPost", Library, where + " element");
            Members(shot, 2, 2);
            BestShotPost post;
            Read(Member(shot, "id", NrbfType::String()), post.id, where + " element id");
            post.likes = Member(shot, "likes", Primitive(NrbfPrimitiveType::UInt32)).AsUInt32();
            out->push_back(std::move(post));
        }
    }

    const NrbfGraph& graph_;
};

}  // namespace

std::vector<std::uint8_t> PlayerCloudDataFormat::Encode(const PlayerCloudData& record) {
    // Each call gets its own Builder, because Build gives its graph away. The std::length_error of
    // an oversized collection is not caught here and reaches the caller.
    return platform::NrbfWriter::Write(Builder().Build(record));
}

PlayerCloudDataFormat::Decoded PlayerCloudDataFormat::Decode(std::span<const std::uint8_t> bytes) {
    platform::NrbfReadResult read = platform::NrbfReader::Read(bytes);
    // Bytes that yield no graph end here with the reader's own message; the shape of the record
    // has not been looked at yet.
    if (!read.graph) return {Outcome::Malformed, std::nullopt, read.error};
    try {
        // The graph lives in the local variable read, which lasts until Bind has copied everything
        // out. A failure halfway discards the partly filled record, so the caller gets a complete
        // one or none.
        return {Outcome::Loaded, Binder(*read.graph).Bind(), {}};
    } catch (const ShapeError& error) {
        return {Outcome::NotARecord, std::nullopt, error.what()};
    }
}

}  // namespace vellora
