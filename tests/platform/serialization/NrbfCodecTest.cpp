/*
 * Checks a reader and a writer for a binary object-graph format, where each record starts with a
 * type byte and objects refer to each other by id. Valid graphs are written, read back and
 * compared through a text description that does not depend on ids. Malformed streams are put
 * together byte by byte and must be refused with a given reason, without a graph. The remaining
 * tests cover unusual streams the reader has to accept and inconsistent graphs the writer has to
 * reject by throwing.
 */
#include <chrono>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/serialization/NrbfGraph.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Assembles a stream by hand, record by record.
struct Stream {
    Bytes bytes;

    // Returns the stream so that records can be chained in one expression, as the case tables do;
    // only the low eight bits are kept.
    Stream& Byte(int value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    Stream& Int32(std::int32_t value) {
        // Lowest byte first: 1 becomes 01 00 00 00. The cast to unsigned makes the shifts well
        // defined for negative values, so -1 becomes four FF bytes.
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    Stream& Int64(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }
    Stream& Text(const std::string& text) {
        // The format stores lengths seven bits to a byte, with the top bit meaning that more
        // follow. One byte is therefore right only up to 127.
        Byte(static_cast<int>(text.size()));  // short texts only
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Record 0, the root's id, a header id, then major version 1 and minor version 0. Tests of
    // other versions have to spell these fields out.
    Stream& Header(std::int32_t root = 1) { return Byte(0).Int32(root).Int32(-1).Int32(1).Int32(0); }
    // Record 6 carries a text together with its own object id, so later records can refer to it.
    Stream& String(std::int32_t id, const std::string& text) { return Byte(6).Int32(id).Text(text); }
    // A system class record with one member "m" of the given binary type (no additional information).
    Stream& OneMemberClass(std::int32_t id, int binaryType) { return Byte(4).Int32(id).Text("C").Int32(1).Text("m").Byte(binaryType); }
    Stream& End() { return Byte(11); }
};

// A description of the graph from the root, independent of ids: objects are numbered in the order they are
// first met, so equal graphs give equal text whatever ids they carry.
class Describer {
public:
    // Keeps a reference, so the graph must outlive the describer.
    explicit Describer(const NrbfGraph& graph) : graph_(graph) {}

    // Walks the graph breadth first. Object() numbers each id it meets and queues new ones, so
    // cycles end and objects that cannot be reached from the root do not appear.
    std::string Describe() {
        // The root is queued by hand because Number() does not queue the object that gets number
        // 0.
        pending_.push_back(graph_.root);
        Number(graph_.root);
        std::string text;
        // Loops by index because Object() may append to pending_, which would invalidate
        // iterators.
        for (std::size_t i = 0; i < pending_.size(); ++i) text += Object(pending_[i]);
        return text;
    }

private:
    int Number(std::int32_t id) {
        // The size is read before the insertion, so ids get 0, 1, 2 and so on; for an id already
        // known, emplace changes nothing and its first number is returned.
        auto [at, added] = numbers_.emplace(id, static_cast<int>(numbers_.size()));
        if (added && at->second != 0) pending_.push_back(id);
        return at->second;
    }

    static std::string Type(const NrbfType& type) {
        return std::to_string(static_cast<int>(type.kind)) + "/" + std::to_string(static_cast<int>(type.primitive)) +
               "/" + type.className + "/" + type.library;
    }

    std::string Value(const NrbfValue& value) {
        switch (value.kind) {
            case NrbfValue::Kind::Null: return "null";
            case NrbfValue::Kind::Primitive:
                // Prints the raw bits, so floating-point values are compared exactly and a value
                // of the same bits but another type still differs.
                return "p" + std::to_string(static_cast<int>(value.type)) + ":" + std::to_string(value.bits);
            // Numbering the target also queues it, which is how the walk moves on from one object
            // to the next.
            case NrbfValue::Kind::Reference: return "#" + std::to_string(Number(value.Id()));
        }
        return "?";
    }

    // The id must already have a number and be in the graph; both lookups rely on it.
    std::string Object(std::int32_t id) {
        const NrbfObject& object = *graph_.Find(id);
        std::string text = "#" + std::to_string(numbers_.at(id)) + (object.valueType ? " struct " : " ");
        if (const auto* string = std::get_if<NrbfString>(&object.content)) {
            text += "text " + string->text;
        } else if (const auto* instance = std::get_if<NrbfClass>(&object.content)) {
            text += "class " + instance->layout->name + " of " + instance->layout->library + " {";
            for (std::size_t i = 0; i < instance->values.size(); ++i) {
                // Values and members are parallel: value i belongs to member i of the layout.
                text += " " + instance->layout->members[i].name + ":" + Type(instance->layout->members[i].type) + "=" +
                        Value(instance->values[i]);
            }
            text += " }";
        } else {
            // The last of the three alternatives; std::get would throw if the content held
            // anything else.
            const auto& array = std::get<NrbfArray>(object.content);
            text += "array " + Type(array.elementType) + "[" + std::to_string(array.length) + "] {";
            // Prints only the stored items with their indices. Null elements show as gaps, and the
            // length above tells how many elements there are in all.
            for (const auto& [index, value] : array.items) text += " " + std::to_string(index) + "=" + Value(value);
            text += " }";
        }
        return text + "\n";
    }

    const NrbfGraph& graph_;
    std::map<std::int32_t, int> numbers_;
    // Serves as a queue but is never popped; Describe() moves an index along it.
    std::vector<std::int32_t> pending_;
};

std::string Describe(const NrbfGraph& graph) { return Describer(graph).Describe(); }

// Adds the object and returns a reference value to it, so that graphs can be built from the inside
// out within one expression.
template <class Content>
NrbfValue Add(NrbfGraph& graph, Content content, bool valueType = false) {
    return NrbfValue::Reference(graph.Add(NrbfObject{std::move(content), valueType}));
}

// For kinds that need no primitive type or class name; the other fields keep their defaults.
NrbfType OfKind(NrbfBinaryType kind) {
    NrbfType type;
    type.kind = kind;
    return type;
}

std::shared_ptr<const NrbfClassLayout> Layout(std::string name, std::string library, std::vector<NrbfMemberInfo> members) {
    // One shared, constant layout serves all instances of a class, so they point to the same
    // object.
    return std::make_shared<const NrbfClassLayout>(NrbfClassLayout{std::move(name), std::move(library), std::move(members)});
}

// A graph with every supported record: shared and null texts, structures in place, classes repeated, every
// primitive, typed primitives in object members, the three kinds of null runs, each kind of array, and cycles.
NrbfGraph RichGraph() {
    const std::string library = "Test.Library, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
    auto point = Layout("Point", library,
                        {{"x", NrbfType::Primitive(NrbfPrimitiveType::Int32)}, {"y", NrbfType::Primitive(NrbfPrimitiveType::Single)}});
    auto item = Layout("Item", library,
                       {{"name", NrbfType::String()},
                        {"point", NrbfType::Class("Point", library)},
                        {"flag", NrbfType::Primitive(NrbfPrimitiveType::Boolean)},
                        {"big", NrbfType::Primitive(NrbfPrimitiveType::Int64)},
                        {"ratio", NrbfType::Primitive(NrbfPrimitiveType::Double)},
                        {"when", NrbfType::Primitive(NrbfPrimitiveType::DateTime)},
                        {"count", NrbfType::Primitive(NrbfPrimitiveType::UInt32)},
                        {"any", NrbfType::Object()},
                        {"next", NrbfType::Class("Item", library)}});
    auto root = Layout("Root", library,
                       {{"items", NrbfType::Class("Item[]", library)},
                        {"numbers", NrbfType::PrimitiveArray(NrbfPrimitiveType::Int32)},
                        {"objects", OfKind(NrbfBinaryType::ObjectArray)},
                        {"texts", OfKind(NrbfBinaryType::StringArray)},
                        {"system", NrbfType::SystemClass("System.Empty")}});
    auto empty = Layout("System.Empty", "", {});

    NrbfGraph graph;
    // Referred to from five places: the names of two items, the "any" member of the third, and the
    // first element of both objects and texts. The text ends in a two-byte UTF-8 character, so its
    // length in bytes is not its length in characters.
    NrbfValue shared = Add(graph, NrbfString{"shared \xC3\xBC"});
    auto makeItem = [&](NrbfValue name, std::int32_t x, NrbfValue any) {
        // The bits 0x3FC00000 are 1.5 as a single. The final true marks the point as a structure,
        // stored in place.
        NrbfValue at = Add(graph, NrbfClass{point, {NrbfValue::Int32(x), NrbfValue::Primitive(NrbfPrimitiveType::Single, 0x3FC00000)}}, true);
        // The values are picked to expose lost bits: the 64-bit one sets both its highest and
        // lowest bit, 4000000000 does not fit a signed 32-bit integer, and the date-time carries
        // its kind in the top two bits above the ticks. The final null is "next", which link()
        // fills in.
        return NrbfClass{item,
                         {name, at, NrbfValue::Boolean(x % 2 == 0), NrbfValue::Primitive(NrbfPrimitiveType::Int64, 0x8000000000000001ull),
                          NrbfValue::Primitive(NrbfPrimitiveType::Double, 0x3FF8000000000000ull),
                          NrbfValue::DateTime(0x4000000000000000ull | 638456688000000000ull), NrbfValue::UInt32(4000000000u), any,
                          NrbfValue::Null()}};
    };
    // A primitive in a member declared as object must be written along with its type, since the
    // layout does not give one.
    std::int32_t first = graph.Add({makeItem(shared, 1, NrbfValue::Primitive(NrbfPrimitiveType::Int64, 7)), false});
    std::int32_t second = graph.Add({makeItem(shared, 2, NrbfValue::Null()), false});
    std::int32_t third = graph.Add({makeItem(NrbfValue::Null(), 3, NrbfValue::Reference(shared.Id())), false});
    // first -> second -> first, third -> third
    auto link = [&](std::int32_t from, std::int32_t to) {
        // Objects() is read-only here, so the graph is rebuilt with one changed copy. All ids stay
        // the same, which keeps earlier references valid. The new graph does not take over a root,
        // so linking has to be done before graph.root is set.
        NrbfObject copy = *graph.Find(from);
        // Relies on "next" being the last member of Item.
        std::get<NrbfClass>(copy.content).values.back() = NrbfValue::Reference(to);
        NrbfGraph relinked;
        for (const auto& [id, object] : graph.Objects()) relinked.Insert(id, id == from ? copy : object);
        graph = std::move(relinked);
    };
    link(first, second);
    link(second, first);
    link(third, third);

    NrbfArray items{NrbfType::Class("Item", library), 300, {}};
    // The gaps call for each kind of null run: index 1 is a single null, 3 to 260 are 258 nulls
    // and too many for a one-byte count, and 262 to 299 are 38 nulls, which fit one.
    items.items = {{0, NrbfValue::Reference(first)}, {2, NrbfValue::Reference(second)}, {261, NrbfValue::Reference(third)}};
    NrbfArray numbers{NrbfType::Primitive(NrbfPrimitiveType::Int32), 3,
                      {{0, NrbfValue::Int32(1)}, {1, NrbfValue::Int32(-2)}, {2, NrbfValue::Int32(2147483647)}}};
    // Index 2 is left out and so is null, while index 1 holds a primitive directly among
    // references.
    NrbfArray objects{NrbfType::Object(), 4,
                      {{0, shared}, {1, NrbfValue::Primitive(NrbfPrimitiveType::Double, 0x3FF8000000000000ull)}, {3, NrbfValue::Reference(first)}}};
    NrbfArray texts{NrbfType::String(), 3, {{0, shared}, {1, Add(graph, NrbfString{"\xC3\xBC" "n\xC3\xAF"})}}};
    NrbfClass top{root,
                  {Add(graph, std::move(items)), Add(graph, std::move(numbers)), Add(graph, std::move(objects)),
                   Add(graph, std::move(texts)), Add(graph, NrbfClass{empty, {}})}};
    // Added last, because its members need the ids of everything below it.
    graph.root = graph.Add({std::move(top), false});
    return graph;
}

TEST(NrbfCodecTest, AGraphOfEveryRecordReadsBackAsWritten) {
    NrbfGraph graph = RichGraph();
    Bytes written = NrbfWriter::Write(graph);
    NrbfReadResult read = NrbfReader::Read(written);
    // Stops the test on failure, since the lines below dereference the graph.
    ASSERT_TRUE(read.graph) << read.error;
    EXPECT_EQ(Describe(*read.graph), Describe(graph));
    // Stream ids are numbered afresh in writing order, so writing what was read gives the same bytes.
    EXPECT_EQ(NrbfWriter::Write(*read.graph), written);

    // Every instance of a class shares the layout of its class's first record.
    std::set<const NrbfClassLayout*> layouts;
    for (const auto& [id, object] : read.graph->Objects()) {
        if (const auto* instance = std::get_if<NrbfClass>(&object.content)) layouts.insert(instance->layout.get());
    }
    // Counts distinct layout objects by address. The graph has eight class instances (one root,
    // three items, three points and one empty), so a layout made per instance would give eight.
    EXPECT_EQ(layouts.size(), 4u);  // Root, Item, Point, System.Empty
}

TEST(NrbfCodecTest, EveryTruncatedStreamIsRefused) {
    Bytes written = NrbfWriter::Write(RichGraph());
    // The full size is left out, as that stream is valid. The longest cut lacks only the final end
    // record and must still be refused.
    for (std::size_t size = 0; size < written.size(); ++size) {
        NrbfReadResult read = NrbfReader::Read(std::span(written.data(), size));
        ASSERT_FALSE(read.graph) << "a stream cut to " << size << " bytes was read";
        EXPECT_FALSE(read.error.empty());
    }
}

TEST(NrbfCodecTest, HostileStreamsAreRefusedWithAReason) {
    auto nested = [](int depth) {
        Stream s;
        s.Header();
        // Member type 2 is object, so each class record stands as the value of the member before
        // it and the depth grows by one per pass. The null record 10 fills the innermost member.
        for (int i = 0; i < depth; ++i) s.OneMemberClass(i + 1, 2);
        return s.Byte(10);
    };
    struct Case {
        const char* name;
        Stream stream;
        // A fragment of the expected message, so the reader may put more detail around it.
        const char* error;
    };
    // Most streams stop right after the bad record, so the reader must report that fault before it
    // reaches the end of the data. In the text cases, FF FF FF FF 07 gives 28 one-bits and three
    // more, a length of 2147483647, legal but longer than the stream; with 7F as the fifth byte
    // the length needs more than 31 bits. The huge counts must be checked against the remaining
    // bytes, and a run of 4 nulls does not fit an array of 3.
    const Case cases[] = {
        {"empty input", Stream{}, "stream ends early"},
        {"not a stream", Stream{}.Byte(5), "not a serialized stream header"},
        {"another format version", Stream{}.Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0), "unsupported format version 2.0"},
        {"no end record", Stream{}.Header().String(1, "a"), "stream ends early"},
        {"unknown record", Stream{}.Header().Byte(0x63), "unexpected record 99"},
        {"method call record", Stream{}.Header().Byte(21), "unexpected record 21"},
        {"reference between objects", Stream{}.Header().Byte(9).Int32(1), "unexpected record 9"},
        {"text longer than the stream", Stream{}.Header().Byte(6).Int32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x07),
         "stream ends early"},
        {"text length past 31 bits", Stream{}.Header().Byte(6).Int32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x7F),
         "text length out of range"},
        {"absurd member count", Stream{}.Header().Byte(4).Int32(1).Text("C").Int32(0x7FFFFFFF), "member count exceeds the stream"},
        {"negative member count", Stream{}.Header().Byte(4).Int32(1).Text("C").Int32(-1), "negative member count"},
        {"absurd primitive array", Stream{}.Header().Byte(15).Int32(1).Int32(0x7FFFFFFF).Byte(8), "array length exceeds the stream"},
        {"negative array length", Stream{}.Header().Byte(16).Int32(1).Int32(-1), "negative array length"},
        {"nulls past the end", Stream{}.Header().Byte(16).Int32(1).Int32(3).Byte(13).Byte(4), "nulls run past the end"},
        {"long nulls past the end", Stream{}.Header().Byte(16).Int32(1).Int32(3).Byte(14).Int32(0x7FFFFFFF), "nulls run past the end"},
        {"empty run of nulls", Stream{}.Header().Byte(16).Int32(1).Int32(3).Byte(13).Byte(0), "empty run of nulls"},
        {"run of nulls as a member", Stream{}.Header().OneMemberClass(1, 2).Byte(13).Byte(2), "unexpected record 13 as a value"},
        {"object id used twice", Stream{}.Header().String(1, "a").String(1, "b"), "object id 1 used twice"},
        {"array and its element share an id", Stream{}.Header().Byte(16).Int32(1).Int32(1).String(1, "a"), "object id 1 used twice"},
        {"class and its member share an id", Stream{}.Header().OneMemberClass(1, 1).String(1, "a"), "object id 1 used twice"},
        {"library id used twice", Stream{}.Header().Byte(12).Int32(2).Text("L").Byte(12).Int32(2).Text("M"), "library id 2 used twice"},
        {"object id 0", Stream{}.Header().String(0, "a"), "object id 0"},
        {"unknown library", Stream{}.Header().Byte(5).Int32(1).Text("C").Int32(0).Int32(9), "unknown library id 9"},
        {"class id without metadata", Stream{}.Header().Byte(1).Int32(1).Int32(7), "unknown class metadata 7"},
        {"class id naming a text", Stream{}.Header().String(1, "a").Byte(1).Int32(2).Int32(1), "unknown class metadata 1"},
        {"reference to a missing object", Stream{}.Header().Byte(16).Int32(1).Int32(1).Byte(9).Int32(5).End(),
         "reference to missing object 5"},
        {"missing root", Stream{}.Header(3).String(1, "a").End(), "the root object 3 is missing"},
        {"unsupported primitive", Stream{}.Header().Byte(15).Int32(1).Int32(1).Byte(5), "unsupported primitive type 5"},
        {"unsupported member primitive", Stream{}.Header().OneMemberClass(1, 0).Byte(18), "unsupported primitive type 18"},
        {"unknown member type", Stream{}.Header().OneMemberClass(1, 9), "unknown member type 9"},
        {"jagged array", Stream{}.Header().Byte(7).Int32(1).Byte(1), "only single-dimension arrays"},
        {"array of rank 2", Stream{}.Header().Byte(7).Int32(1).Byte(0).Int32(2), "another rank"},
        {"date-time past the year 9999", Stream{}.Header().Byte(15).Int32(1).Int32(1).Byte(13).Int64(0x3FFFFFFFFFFFFFFFull),
         "date-time out of range"},
        {"member declared twice",
         Stream{}.Header().Byte(4).Int32(1).Text("C").Int32(2).Text("m").Text("m").Byte(0).Byte(0).Byte(8).Byte(8),
         "declares a member twice"},
        {"objects nested 65 deep", nested(65), "objects nested too deeply"},
        {"objects nested 10000 deep", nested(10000), "objects nested too deeply"},
    };
    for (const Case& c : cases) {
        NrbfReadResult read = NrbfReader::Read(c.stream.bytes);
        // Does not stop at a failure, so one run reports every case that goes wrong; the name
        // tells them apart.
        EXPECT_FALSE(read.graph) << c.name;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST(NrbfCodecTest, StreamsTheStandardReaderAcceptsAreRead) {
    // A run of two billion nulls takes five bytes and no memory.
    auto started = std::chrono::steady_clock::now();
    // Unlike an array of primitives, whose elements each take bytes, this length cannot be held
    // against the size of the stream: record 14 covers all the elements with one byte and a 32-bit
    // count.
    NrbfReadResult nulls =
        NrbfReader::Read(Stream{}.Header().Byte(16).Int32(1).Int32(0x7FFFFFFF).Byte(14).Int32(0x7FFFFFFF).End().bytes);
    ASSERT_TRUE(nulls.graph) << nulls.error;
    const auto* array = nulls.graph->FindAs<NrbfArray>(1);
    EXPECT_EQ(array->length, 0x7FFFFFFF);
    // Nulls are not stored, so the array keeps its length but has no items.
    EXPECT_TRUE(array->items.empty());
    // A loop that went through the nulls one by one would risk going over this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));

    // Library records may stand where a value is expected; bytes after the end are not read; texts are
    // decoded as a standard decoder does, any stray byte becoming U+FFFD; any non-zero byte is true.
    NrbfReadResult read = NrbfReader::Read(Stream{}
                                               .Header()
                                               .Byte(4).Int32(1).Text("C").Int32(2).Text("t").Text("b").Byte(1).Byte(0).Byte(1)
                                               .Byte(12).Int32(2).Text("L")
                                               .String(3, "a\xFF" "b")
                                               .Byte(2)
                                               .End()
                                               .Byte(0x63)
                                               .bytes);
    // The class declares "t" as a text and "b" as a Boolean. The library record comes before the
    // value of "t", the byte 2 is the value of "b", and 0x63, refused as a record elsewhere,
    // follows the end.
    ASSERT_TRUE(read.graph) << read.error;
    const auto* root = read.graph->FindAs<NrbfClass>(1);
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the escape before it.
    EXPECT_EQ(read.graph->FindAs<NrbfString>(root->values[0].Id())->text, "a\xEF\xBF\xBD" "b");
    // The byte was 2, so the reader must turn it into the same value as true and not keep the raw
    // number.
    EXPECT_EQ(root->values[1], NrbfValue::Boolean(true));
}

TEST(NrbfCodecTest, TheWriterRefusesInconsistentGraphs) {
    auto layout = Layout("C", "", {{"n", NrbfType::Primitive(NrbfPrimitiveType::Int32)}, {"o", NrbfType::Object()}});
    // Builds a graph of a single object from the given values, so each call below differs from the
    // valid one in a single respect.
    auto write = [&](std::vector<NrbfValue> values) {
        NrbfGraph graph;
        graph.root = graph.Add({NrbfClass{layout, std::move(values)}, false});
        return NrbfWriter::Write(graph);
    };
    // The valid case comes first, to show that the refusals below are not caused by the layout or
    // the helper.
    EXPECT_NO_THROW(write({NrbfValue::Int32(1), NrbfValue::Null()}));
    // The number is the same and also takes 32 bits, but the type differs from the declared Int32.
    EXPECT_THROW(write({NrbfValue::UInt32(1), NrbfValue::Null()}), std::invalid_argument);
    // No object with id 42 was added to the graph.
    EXPECT_THROW(write({NrbfValue::Int32(1), NrbfValue::Reference(42)}), std::invalid_argument);
    // One value for a layout of two members.
    EXPECT_THROW(write({NrbfValue::Int32(1)}), std::invalid_argument);
}

}  // namespace
}  // namespace platform
