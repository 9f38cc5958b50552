/*
 * Writes an NrbfGraph as an NRBF byte stream, starting at the root and following references, so
 * objects the root does not lead to are left out. Strings and value types are written at the place
 * of their first reference; other objects get a reference there and wait in a queue, so a long
 * chain of them does not deepen the recursion. Objects get new ids in the order they are met, and
 * later references reuse them. A graph that cannot be written, such as one with a missing object,
 * ends in an exception.
 */
#include "platform/serialization/NrbfWriter.h"

#include <deque>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/serialization/Utf8.h"

namespace platform {

namespace {

class Emitter {
public:
    explicit Emitter(const NrbfGraph& graph) : graph_(graph) {}

    std::vector<std::uint8_t> Write() {
        Record(NrbfRecordType::SerializedStreamHeader);
        Int32(1);   // the root's id
        Int32(-1);  // no headers
        Int32(1);   // format version 1.0
        Int32(0);
        // The root takes id 1 from next_, matching the id already in the header, so nothing may
        // draw an id before this line.
        streamIds_[graph_.root] = next_++;
        Object(Get(graph_.root), 1);
        // Object may add to the queue while it drains. An id is queued together with its entry in
        // streamIds_, so it is queued once and cycles end.
        while (!queue_.empty()) {
            std::int32_t id = queue_.front();
            queue_.pop_front();
            Object(Get(id), streamIds_.at(id));
        }
        Record(NrbfRecordType::MessageEnd);
        return std::move(out_);
    }

private:
    const NrbfObject& Get(std::int32_t id) const {
        const NrbfObject* object = graph_.Find(id);
        if (!object) throw std::invalid_argument("NrbfWriter: reference to missing object " + std::to_string(id));
        return *object;
    }

    void Byte(std::uint8_t value) { out_.push_back(value); }
    void Record(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }

    void Fixed(std::uint64_t value, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    void Int32(std::int32_t value) { Fixed(static_cast<std::uint32_t>(value), 4); }

    void Text(std::string_view text) {
        std::string valid = Utf8::Repaired(text);
        if (valid.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::invalid_argument("NrbfWriter: text too long");
        }
        auto length = static_cast<std::uint32_t>(valid.size());
        // Runs at least once, so an empty text still writes its length 0. Length 300 gives the
        // group 44 with the continuation bit, AC, then 02.
        do {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            Byte(length ? group | 0x80 : group);
        } while (length);
        out_.insert(out_.end(), valid.begin(), valid.end());
    }

    void Primitive(const NrbfValue& value) { Fixed(value.bits, NrbfPrimitiveSize(value.type)); }

    // Writes a library record at the first use of a name and afterwards just returns the id. Call
    // it before a record is begun, as its bytes go straight to the output.
    std::int32_t Library(const std::string& name) {
        auto found = libraries_.find(name);
        if (found != libraries_.end()) return found->second;
        std::int32_t id = next_++;
        libraries_.emplace(name, id);
        Record(NrbfRecordType::BinaryLibrary);
        Int32(id);
        Text(name);
        return id;
    }

    void TypeInfo(const NrbfType& type) {
        switch (type.kind) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(type.primitive)); break;
            case NrbfBinaryType::SystemClass: Text(type.className); break;
            case NrbfBinaryType::Class:
                Text(type.className);
                // at() throws unless Libraries has run for this type, which the callers do before
                // the record starts.
                Int32(libraries_.at(type.library));
                break;
            case NrbfBinaryType::String:
            case NrbfBinaryType::Object:
            case NrbfBinaryType::ObjectArray:
            case NrbfBinaryType::StringArray: break;
        }
    }

    // The library records a type information needs, written before the record that holds it.
    void Libraries(const NrbfType& type) {
        if (type.kind == NrbfBinaryType::Class) Library(type.library);
    }

    void Object(const NrbfObject& object, std::int32_t id) {
        if (const auto* text = std::get_if<NrbfString>(&object.content)) {
            Record(NrbfRecordType::BinaryObjectString);
            Int32(id);
            Text(text->text);
        } else if (const auto* instance = std::get_if<NrbfClass>(&object.content)) {
            Class(*instance, id);
        } else {
            Array(std::get<NrbfArray>(object.content), id);
        }
    }

    void Class(const NrbfClass& instance, std::int32_t id) {
        const NrbfClassLayout& layout = *instance.layout;
        if (instance.values.size() != layout.members.size()) {
            throw std::invalid_argument("NrbfWriter: " + layout.name + " has " + std::to_string(instance.values.size()) +
                                        " values for " + std::to_string(layout.members.size()) + " members");
        }
        // Layouts are told apart by address: instances with one shared pointer share one
        // declaration, while an equal layout at another address is declared again in full.
        auto declared = layouts_.find(&layout);
        if (declared != layouts_.end()) {
            Record(NrbfRecordType::ClassWithId);
            Int32(id);
            Int32(declared->second);
        } else {
            // Library records go out first; once the class record's type byte is written, they
            // would land in the middle of it.
            for (const NrbfMemberInfo& member : layout.members) Libraries(member.type);
            std::int32_t library = layout.library.empty() ? 0 : Library(layout.library);
            // Entered before the members are written, so that a value type of the same layout
            // inside them can refer to this record.
            layouts_.emplace(&layout, id);
            Record(layout.library.empty() ? NrbfRecordType::SystemClassWithMembersAndTypes
                                          : NrbfRecordType::ClassWithMembersAndTypes);
            Int32(id);
            Text(layout.name);
            Int32(static_cast<std::int32_t>(layout.members.size()));
            for (const NrbfMemberInfo& member : layout.members) Text(member.name);
            for (const NrbfMemberInfo& member : layout.members) Byte(static_cast<std::uint8_t>(member.type.kind));
            for (const NrbfMemberInfo& member : layout.members) TypeInfo(member.type);
            if (!layout.library.empty()) Int32(library);
        }
        for (std::size_t i = 0; i < layout.members.size(); ++i) {
            const NrbfType& type = layout.members[i].type;
            const NrbfValue& value = instance.values[i];
            if (type.kind == NrbfBinaryType::Primitive) {
                // The reader takes the width from the layout and sees no type byte, so an Int64 in
                // an Int32 member would write 8 bytes where 4 are read.
                if (!value.Is(type.primitive)) {
                    throw std::invalid_argument("NrbfWriter: member " + layout.name + "." + layout.members[i].name +
                                                " does not hold its primitive type");
                }
                Primitive(value);
            } else {
                Value(value);
            }
        }
    }

    void Array(const NrbfArray& array, std::int32_t id) {
        const NrbfType& element = array.elementType;
        if (element.kind == NrbfBinaryType::Primitive) {
            Record(NrbfRecordType::ArraySinglePrimitive);
            Int32(id);
            Int32(array.length);
            Byte(static_cast<std::uint8_t>(element.primitive));
            // Bare primitive values leave no way to mark a null, so items must cover 0 to length -
            // 1 without a gap.
            if (array.items.size() != static_cast<std::size_t>(array.length)) {
                throw std::invalid_argument("NrbfWriter: a primitive array needs every element");
            }
            for (std::size_t i = 0; i < array.items.size(); ++i) {
                const auto& [index, value] = array.items[i];
                if (index != static_cast<std::int32_t>(i) || !value.Is(element.primitive)) {
                    throw std::invalid_argument("NrbfWriter: primitive array element " + std::to_string(i) + " is wrong");
                }
                Primitive(value);
            }
            return;
        }
        if (element.kind == NrbfBinaryType::Object || element.kind == NrbfBinaryType::String) {
            Record(element.kind == NrbfBinaryType::Object ? NrbfRecordType::ArraySingleObject
                                                          : NrbfRecordType::ArraySingleString);
            Int32(id);
            Int32(array.length);
        } else {
            Libraries(element);
            Record(NrbfRecordType::BinaryArray);
            Int32(id);
            Byte(0);  // single dimension, lower bound 0
            Int32(1);
            Int32(array.length);
            Byte(static_cast<std::uint8_t>(element.kind));
            TypeInfo(element);
        }
        std::int64_t next = 0;  // the first index not yet written
        // With length 6 and items at 1 and 4, this writes one null, the item, two nulls, the item
        // and, after the loop, one null. An index written twice is below next and is refused.
        for (const auto& [index, value] : array.items) {
            if (index < next || index >= array.length) {
                throw std::invalid_argument("NrbfWriter: array elements out of order or past the end");
            }
            // next stays where it is, so a null held as an item is counted in the following run.
            if (value.kind == NrbfValue::Kind::Null) continue;
            Nulls(index - next);
            Value(value);
            next = index + 1;
        }
        Nulls(array.length - next);
    }

    // Picks the shortest record for a run: 1 byte for a single null, 2 bytes for 2 to 255, 5 bytes
    // from 256 on. A count of 0 writes nothing, which adjacent items rely on.
    void Nulls(std::int64_t count) {
        if (count == 1) {
            Record(NrbfRecordType::ObjectNull);
        } else if (count > 1 && count < 256) {
            Record(NrbfRecordType::ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(count));
        } else if (count >= 256) {
            Record(NrbfRecordType::ObjectNullMultiple);
            Int32(static_cast<std::int32_t>(count));
        }
    }

    // A value where the stream wants a record.
    void Value(const NrbfValue& value) {
        switch (value.kind) {
            case NrbfValue::Kind::Null: Record(NrbfRecordType::ObjectNull); return;
            // The slot has no primitive type declared, so the type code goes in front of the
            // value.
            case NrbfValue::Kind::Primitive:
                Record(NrbfRecordType::MemberPrimitiveTyped);
                Byte(static_cast<std::uint8_t>(value.type));
                Primitive(value);
                return;
            case NrbfValue::Kind::Reference: break;
        }
        auto known = streamIds_.find(value.Id());
        if (known != streamIds_.end()) {
            Record(NrbfRecordType::MemberReference);
            Int32(known->second);
            return;
        }
        const NrbfObject& object = Get(value.Id());
        if (object.valueType || std::holds_alternative<NrbfString>(object.content)) {
            // Value types get a negative id, from which the reader sets valueType: with next_ at 7
            // the id is -7 and next_ becomes 8.
            std::int32_t id = object.valueType ? -next_++ : next_++;
            // Recorded before the object is written, so a reference back to it from inside becomes
            // a MemberReference instead of endless recursion.
            streamIds_.emplace(value.Id(), id);
            Object(object, id);
        } else {
            std::int32_t id = next_++;
            streamIds_.emplace(value.Id(), id);
            queue_.push_back(value.Id());
            Record(NrbfRecordType::MemberReference);
            Int32(id);
        }
    }

    // Held by reference, and the keys of layouts_ point to its layouts, so the graph must stay
    // unchanged while it is written.
    const NrbfGraph& graph_;
    std::vector<std::uint8_t> out_;
    std::map<std::int32_t, std::int32_t> streamIds_;  // graph id -> stream id
    std::deque<std::int32_t> queue_;
    std::map<std::string, std::int32_t> libraries_;
    std::map<const NrbfClassLayout*, std::int32_t> layouts_;  // -> stream id of the record declaring it
    // Shared by objects and libraries, so the two never get the same number.
    std::int32_t next_ = 1;
};

}  // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const NrbfGraph& graph) {
    return Emitter(graph).Write();
}

}  // namespace platform
