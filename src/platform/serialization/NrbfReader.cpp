/*
 * Turns a byte stream in the NRBF format into an NrbfGraph, or into an error message. One cursor
 * moves over the bytes; small readers for numbers, text and types advance it, and the object
 * readers are built on them. Objects written inside others are read by recursion, so an inner
 * object enters the graph before the one that holds it. Class layouts and library names are kept
 * by id, since later records refer back to them. References are checked at the end, because they
 * may point forward.
 */
#include "platform/serialization/NrbfReader.h"

#include <algorithm>
#include <stdexcept>

#include "platform/serialization/Utf8.h"

namespace platform {

namespace {

// Nested objects written in place (structures inside structures) deeper than this are refused, so a hostile
// stream cannot exhaust the stack.
constexpr int MaxNesting = 64;

// A type of its own lets Read turn a refused stream into a message, while other exceptions, such
// as std::bad_alloc, pass through to the caller.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value read where a record stands: a value, or a run of nulls inside an array.
struct Element {
    NrbfValue value;
    // 0 means that value counts; otherwise the number of array elements in a row that are null, 1
    // for a single null.
    std::int64_t nullRun = 0;
};

// Good for one stream, as Parse moves the graph out. A failed check throws ReadError and leaves
// the parser half done, with nothing put back.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    NrbfGraph Parse() {
        if (Record() != NrbfRecordType::SerializedStreamHeader) Fail("not a serialized stream header");
        graph_.root = Int32();
        Int32();  // header id: no headers follow in a stream of one graph
        std::int32_t major = Int32();
        std::int32_t minor = Int32();
        if (major != 1 || minor != 0) Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        for (;;) {
            std::size_t start = at_;
            NrbfRecordType type = Record();
            if (type == NrbfRecordType::MessageEnd) break;
            if (type == NrbfRecordType::BinaryLibrary) {
                Library();
            } else if (IsObjectRecord(type)) {
                Object(type);
            } else {
                // Goes back to the type byte so that the message gives the record's position.
                at_ = start;
                Fail("unexpected record " + std::to_string(static_cast<int>(type)) + " between objects");
            }
        }
        // Needs the whole graph, as a member may refer to an object that comes later in the
        // stream.
        CheckReferences();
        return std::move(graph_);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw ReadError(what + " (at byte " + std::to_string(at_) + ")");
    }

    std::size_t Remaining() const { return bytes_.size() - at_; }

    // Compares with what is left instead of adding to at_, which could overflow for a huge count.
    // As at_ never passes the end, Remaining cannot wrap.
    void Need(std::size_t count) const {
        if (count > Remaining()) Fail("stream ends early");
    }

    std::uint8_t Byte() {
        Need(1);
        return bytes_[at_++];
    }

    // Takes the lowest byte first, whatever the machine's own byte order: 2C 01 00 00 gives 300.
    // size is at most 8, the width of the result.
    std::uint64_t Fixed(std::size_t size) {
        Need(size);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t{bytes_[at_ + i]} << (8 * i);
        at_ += size;
        return value;
    }

    // The four bytes are taken as two's complement, so FF FF FF FF reads as -1.
    std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Fixed(4))); }

    // A count that the rest of the stream must hold at least `bytesEach` bytes for, each.
    std::int32_t Count(const char* what, std::size_t bytesEach) {
        std::int32_t count = Int32();
        if (count < 0) Fail(std::string("negative ") + what);
        // With 2 bytes each, a count of 1000 needs 2000 bytes left. The product is 64 bits wide,
        // so a large count does not wrap, and the caller may then reserve memory for it.
        if (static_cast<std::uint64_t>(count) * bytesEach > Remaining()) Fail(std::string(what) + " exceeds the stream");
        return count;
    }

    NrbfRecordType Record() { return static_cast<NrbfRecordType>(Byte()); }

    // A length-prefixed UTF-8 text: the byte count in 7-bit groups, low group first, then the bytes.
    std::string Text() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t byte = Byte();
            // The fifth byte can add just bits 28 to 30, so the largest length is 2^31 - 1. The
            // test also refuses a continuation bit here, which ends the loop after five bytes at
            // most.
            if (shift == 28 && byte > 0x07) Fail("text length out of range");
            // Length 300 arrives as AC 02: 0x2C is 44, and 2 shifted by 7 is 256.
            length |= std::uint32_t{byte & 0x7Fu} << shift;
            if ((byte & 0x80) == 0) break;
        }
        Need(length);
        std::string_view raw(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return Utf8::Repaired(raw);
    }

    NrbfPrimitiveType PrimitiveType() {
        std::uint8_t code = Byte();
        switch (static_cast<NrbfPrimitiveType>(code)) {
            case NrbfPrimitiveType::Boolean:
            case NrbfPrimitiveType::Double:
            case NrbfPrimitiveType::Int32:
            case NrbfPrimitiveType::Int64:
            case NrbfPrimitiveType::Single:
            case NrbfPrimitiveType::DateTime:
            case NrbfPrimitiveType::UInt32: return static_cast<NrbfPrimitiveType>(code);
        }
        --at_;
        Fail("unsupported primitive type " + std::to_string(code));
    }

    NrbfValue Primitive(NrbfPrimitiveType type) {
        std::uint64_t bits = Fixed(NrbfPrimitiveSize(type));
        // A nonzero byte becomes 1, so that two true values compare equal through their bits.
        if (type == NrbfPrimitiveType::Boolean) bits = bits != 0;
        // The top two bits hold the kind and are masked off before the ticks are compared; the
        // stored value keeps them.
        if (type == NrbfPrimitiveType::DateTime &&
            (bits & NrbfDateTimeTicksMask) > static_cast<std::uint64_t>(NrbfMaxDateTimeTicks)) {
            Fail("date-time out of range");
        }
        return NrbfValue::Primitive(type, bits);
    }

    NrbfBinaryType BinaryType() {
        std::uint8_t code = Byte();
        if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
            --at_;
            Fail("unknown member type " + std::to_string(code));
        }
        return static_cast<NrbfBinaryType>(code);
    }

    // The additional type information that follows the member types of a class or an array's element type.
    NrbfType TypeInfo(NrbfBinaryType kind) {
        NrbfType type;
        type.kind = kind;
        switch (kind) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: type.primitive = PrimitiveType(); break;
            case NrbfBinaryType::SystemClass: type.className = Text(); break;
            case NrbfBinaryType::Class:
                type.className = Text();
                type.library = LibraryName(Int32());
                break;
            case NrbfBinaryType::String:
            case NrbfBinaryType::Object:
            case NrbfBinaryType::ObjectArray:
            case NrbfBinaryType::StringArray: break;
        }
        return type;
    }

    void Library() {
        std::int32_t id = Int32();
        std::string name = Text();
        if (!libraries_.emplace(id, std::move(name)).second) Fail("library id " + std::to_string(id) + " used twice");
    }

    const std::string& LibraryName(std::int32_t id) {
        auto found = libraries_.find(id);
        if (found == libraries_.end()) Fail("unknown library id " + std::to_string(id));
        return found->second;
    }

    // Has to list the same kinds as the switch in Object, as Parse and RecordValue rely on it to
    // decide what to pass there.
    static bool IsObjectRecord(NrbfRecordType type) {
        switch (type) {
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
            case NrbfRecordType::BinaryObjectString:
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString: return true;
            default: return false;
        }
    }

    std::int32_t ObjectId() {
        std::int32_t id = Int32();
        if (id == 0) Fail("object id 0");
        // A class being read is in layouts_ but not yet in graph_, so both are searched. Otherwise
        // a class nested in it could declare a second layout under the same id, which emplace
        // would silently drop.
        if (graph_.Find(id) || layouts_.contains(id)) Fail("object id " + std::to_string(id) + " used twice");
        return id;
    }

    // Reads an object record (its type byte already read) and adds the object to the graph; returns its id.
    std::int32_t Object(NrbfRecordType type) {
        // Members and array elements come back here through RecordValue, so depth_ counts the
        // objects open at once: the 64th is read, the 65th refused.
        if (++depth_ > MaxNesting) Fail("objects nested too deeply");
        std::int32_t id = 0;
        NrbfObject object;
        switch (type) {
            case NrbfRecordType::BinaryObjectString:
                id = ObjectId();
                object.content = NrbfString{Text()};
                break;
            case NrbfRecordType::ClassWithId: {
                id = ObjectId();
                std::int32_t metadataId = Int32();
                auto found = layouts_.find(metadataId);
                if (found == layouts_.end()) Fail("class record refers to unknown class metadata " + std::to_string(metadataId));
                object.content = Members(found->second);
                break;
            }
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes: {
                id = ObjectId();
                auto layout = Layout(type == NrbfRecordType::ClassWithMembersAndTypes);
                // Stored before the members are read, because an instance inside them may already
                // refer to this layout by id.
                layouts_.emplace(id, layout);
                object.content = Members(layout);
                break;
            }
            case NrbfRecordType::ArraySinglePrimitive: {
                id = ObjectId();
                std::int32_t length = Int32();
                NrbfPrimitiveType element = PrimitiveType();
                object.content = PrimitiveArray(NrbfType::Primitive(element), length);
                break;
            }
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString: {
                id = ObjectId();
                std::int32_t length = Int32();
                NrbfType element = type == NrbfRecordType::ArraySingleObject ? NrbfType::Object() : NrbfType::String();
                object.content = RecordArray(std::move(element), length);
                break;
            }
            case NrbfRecordType::BinaryArray: {
                id = ObjectId();
                if (Byte() != 0) Fail("only single-dimension arrays with a lower bound of 0 are supported");
                if (Int32() != 1) Fail("a single-dimension array of another rank");
                std::int32_t length = Int32();
                NrbfType element = TypeInfo(BinaryType());
                // Primitive elements stand as bare values without record bytes, so they need the
                // other reader.
                if (element.kind == NrbfBinaryType::Primitive) {
                    object.content = PrimitiveArray(std::move(element), length);
                } else {
                    object.content = RecordArray(std::move(element), length);
                }
                break;
            }
            default: Fail("not an object record");
        }
        object.valueType = id < 0;  // the standard writer numbers structures written in place below 0
        // Insert fails when an object read inside this one took the same id. ObjectId could not
        // see that clash, as this object enters the graph only now.
        if (!graph_.Insert(id, std::move(object))) Fail("object id " + std::to_string(id) + " used twice");
        --depth_;
        return id;
    }

    // The class information and member types of a full class record.
    std::shared_ptr<const NrbfClassLayout> Layout(bool withLibrary) {
        auto layout = std::make_shared<NrbfClassLayout>();
        layout->name = Text();
        std::int32_t count = Count("member count", 2);  // each member takes a name and a type byte at least
        layout->members.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) layout->members.push_back({Text(), {}});
        std::vector<NrbfBinaryType> kinds;
        kinds.reserve(layout->members.size());
        // Names, kinds and type details stand in three separate runs. An Int32 member a and a
        // String member b give a, b, then the codes 0 and 1, then one 8 for the Int32; b adds
        // nothing to the last run.
        for (std::int32_t i = 0; i < count; ++i) kinds.push_back(BinaryType());
        for (std::int32_t i = 0; i < count; ++i) layout->members[i].type = TypeInfo(kinds[i]);
        if (withLibrary) layout->library = LibraryName(Int32());

        // The views point into the layout's own strings, so members must not change while they are
        // in use. Sorting the views brings equal names together and leaves the layout's order
        // alone.
        std::vector<std::string_view> names;
        names.reserve(layout->members.size());
        for (const NrbfMemberInfo& member : layout->members) names.push_back(member.name);
        std::sort(names.begin(), names.end());
        if (std::adjacent_find(names.begin(), names.end()) != names.end()) Fail("class declares a member twice");
        return layout;
    }

    // Reads one value per member in the layout's order. Primitive members are bare values whose
    // width comes from the layout and the rest are records, so a layout that does not match puts
    // the cursor out of step.
    NrbfClass Members(std::shared_ptr<const NrbfClassLayout> layout) {
        NrbfClass instance;
        instance.values.reserve(layout->members.size());
        for (const NrbfMemberInfo& member : layout->members) {
            if (member.type.kind == NrbfBinaryType::Primitive) {
                instance.values.push_back(Primitive(member.type.primitive));
            } else {
                // false refuses runs of nulls, since a record here fills exactly one member.
                Element element = RecordValue(false);
                instance.values.push_back(element.value);
            }
        }
        instance.layout = std::move(layout);
        return instance;
    }

    NrbfArray PrimitiveArray(NrbfType element, std::int32_t length) {
        std::size_t size = NrbfPrimitiveSize(element.primitive);
        // Checked before the reserve below: 1000 doubles need 8000 bytes left in the stream.
        if (length < 0 || static_cast<std::uint64_t>(length) * size > Remaining()) Fail("array length exceeds the stream");
        NrbfArray array{std::move(element), length, {}};
        array.items.reserve(static_cast<std::size_t>(length));
        for (std::int32_t i = 0; i < length; ++i) array.items.emplace_back(i, Primitive(array.elementType.primitive));
        return array;
    }

    // Elements given as records. The length is not bounded by the rest of the stream, since a run of nulls
    // takes a few bytes however long it is; only the elements read are held, each costing stream bytes.
    NrbfArray RecordArray(NrbfType element, std::int32_t length) {
        if (length < 0) Fail("negative array length");
        NrbfArray array{std::move(element), length, {}};
        // With length 5 and a string, a run of 3 nulls and a string, index goes 0, 1, 4, 5 and
        // items holds the indexes 0 and 4.
        std::int64_t index = 0;
        while (index < length) {
            Element next = RecordValue(true);
            if (next.nullRun > 0) {
                if (next.nullRun > length - index) Fail("nulls run past the end of the array");
                index += next.nullRun;
            } else {
                array.items.emplace_back(static_cast<std::int32_t>(index++), next.value);
            }
        }
        return array;
    }

    // A value that the stream gives as a record: in a member of a non-primitive type, or as an array element.
    Element RecordValue(bool inArray) {
        for (;;) {
            std::size_t start = at_;
            NrbfRecordType type = Record();
            switch (type) {
                // Library records may stand before the value; they are registered and the loop
                // goes on to the next record.
                case NrbfRecordType::BinaryLibrary: Library(); continue;
                case NrbfRecordType::ObjectNull: return {NrbfValue::Null(), inArray ? 1 : 0};
                case NrbfRecordType::ObjectNullMultiple256:
                case NrbfRecordType::ObjectNullMultiple: {
                    // Leaves the switch, not the loop, and so reaches the error below it.
                    if (!inArray) break;
                    std::int64_t run = type == NrbfRecordType::ObjectNullMultiple256 ? Byte() : Int32();
                    // A run of 0 would look like a value to RecordArray and be stored as a null
                    // element.
                    if (run < 1) Fail("empty run of nulls");
                    return {NrbfValue::Null(), run};
                }
                // The id is taken as it stands, since its object may come later; CheckReferences
                // looks it up.
                case NrbfRecordType::MemberReference: return {NrbfValue::Reference(Int32()), 0};
                case NrbfRecordType::MemberPrimitiveTyped: return {Primitive(PrimitiveType()), 0};
                default:
                    // An object written in place joins the graph under its id, and the value holds
                    // a reference to it like any other.
                    if (IsObjectRecord(type)) return {NrbfValue::Reference(Object(type)), 0};
                    break;
            }
            at_ = start;
            Fail("unexpected record " + std::to_string(static_cast<int>(type)) + " as a value");
        }
    }

    // Throws ReadError itself rather than calling Fail, since the position at the end of the
    // stream would say nothing about the reference.
    void CheckReferences() const {
        auto check = [this](const NrbfValue& value) {
            if (value.kind == NrbfValue::Kind::Reference && !graph_.Find(value.Id())) {
                throw ReadError("reference to missing object " + std::to_string(value.Id()));
            }
        };
        for (const auto& [id, object] : graph_.Objects()) {
            if (const auto* instance = std::get_if<NrbfClass>(&object.content)) {
                for (const NrbfValue& value : instance->values) check(value);
            } else if (const auto* array = std::get_if<NrbfArray>(&object.content)) {
                for (const auto& item : array->items) check(item.second);
            }
        }
        if (!graph_.Find(graph_.root)) throw ReadError("the root object " + std::to_string(graph_.root) + " is missing");
    }

    // A view, so the caller's bytes must outlive the parser.
    std::span<const std::uint8_t> bytes_;
    // Index of the next unread byte, at most bytes_.size().
    std::size_t at_ = 0;
    NrbfGraph graph_;
    std::map<std::int32_t, std::string> libraries_;
    std::map<std::int32_t, std::shared_ptr<const NrbfClassLayout>> layouts_;  // by the id of the record declaring it
    // Raised when Object starts and lowered when it succeeds.
    int depth_ = 0;
};

}  // namespace

// On success the error is empty; on a refusal the graph is absent, even if many objects had been
// read.
NrbfReadResult NrbfReader::Read(std::span<const std::uint8_t> bytes) {
    try {
        return {Parser(bytes).Parse(), {}};
    } catch (const ReadError& error) {
        return {std::nullopt, error.what()};
    }
}

}  // namespace platform
