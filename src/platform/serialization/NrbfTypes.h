#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Record kinds of the stream; the method-call records are not supported.
enum class NrbfRecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// The primitive types a graph may hold, with their codes in the stream. Only the types the save record and the
// base library's collections use are supported; a stream with any other primitive is refused.
enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Double = 6,
    Int32 = 8,
    Int64 = 9,
    Single = 11,
    DateTime = 13,
    UInt32 = 15,
};

// Bytes of a primitive value in the stream.
constexpr std::size_t NrbfPrimitiveSize(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean: return 1;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::Single:
        case NrbfPrimitiveType::UInt32: return 4;
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::DateTime: return 8;
    }
    return 0;
}

// How a member's or an array element's type is declared, with the codes of the stream.
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The declared type of a member or of an array's elements.
struct NrbfType {
    NrbfBinaryType kind = NrbfBinaryType::Object;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32;  // Primitive and PrimitiveArray only
    std::string className;                                   // SystemClass and Class only
    std::string library;                                     // Class only: the library's full name

    static NrbfType Primitive(NrbfPrimitiveType type) { return Make(NrbfBinaryType::Primitive, type, {}, {}); }
    static NrbfType PrimitiveArray(NrbfPrimitiveType type) { return Make(NrbfBinaryType::PrimitiveArray, type, {}, {}); }
    static NrbfType String() { return Make(NrbfBinaryType::String, {}, {}, {}); }
    static NrbfType Object() { return Make(NrbfBinaryType::Object, {}, {}, {}); }
    static NrbfType SystemClass(std::string name) { return Make(NrbfBinaryType::SystemClass, {}, std::move(name), {}); }
    static NrbfType Class(std::string name, std::string library) {
        return Make(NrbfBinaryType::Class, {}, std::move(name), std::move(library));
    }

    bool operator==(const NrbfType&) const = default;

private:
    // Fields a kind does not use keep their defaults, so that equal declarations compare equal.
    static NrbfType Make(NrbfBinaryType kind, std::optional<NrbfPrimitiveType> primitive, std::string className,
                         std::string library) {
        NrbfType type;
        type.kind = kind;
        if (primitive) type.primitive = *primitive;
        type.className = std::move(className);
        type.library = std::move(library);
        return type;
    }
};

// A member's or an element's value: null, a primitive, or a reference to an object of the graph by its id.
struct NrbfValue {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    Kind kind = Kind::Null;
    NrbfPrimitiveType type = NrbfPrimitiveType::Int32;  // Primitive only
    // Primitive: the value's bytes as a little-endian number, zero-extended. Reference: the object's id.
    std::uint64_t bits = 0;

    static NrbfValue Null() { return {}; }
    static NrbfValue Reference(std::int32_t id) {
        return {Kind::Reference, {}, static_cast<std::uint32_t>(id)};
    }
    static NrbfValue Primitive(NrbfPrimitiveType type, std::uint64_t bits) { return {Kind::Primitive, type, bits}; }
    static NrbfValue Boolean(bool value) { return Primitive(NrbfPrimitiveType::Boolean, value ? 1 : 0); }
    static NrbfValue Int32(std::int32_t value) {
        return Primitive(NrbfPrimitiveType::Int32, static_cast<std::uint32_t>(value));
    }
    static NrbfValue UInt32(std::uint32_t value) { return Primitive(NrbfPrimitiveType::UInt32, value); }
    // A date-time in the format's own form: 62 bits of 100-ns ticks since 0001-01-01, the kind in the top two.
    static NrbfValue DateTime(std::uint64_t raw) { return Primitive(NrbfPrimitiveType::DateTime, raw); }

    bool Is(NrbfPrimitiveType t) const { return kind == Kind::Primitive && type == t; }
    bool AsBoolean() const { return bits != 0; }
    std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
    std::uint32_t AsUInt32() const { return static_cast<std::uint32_t>(bits); }
    std::int32_t Id() const { return AsInt32(); }

    bool operator==(const NrbfValue&) const = default;
};

// Date-time limits of the format: ticks of 9999-12-31 23:59:59.9999999, and the masks of the raw form.
inline constexpr std::int64_t NrbfMaxDateTimeTicks = 3'155'378'975'999'999'999;
inline constexpr std::uint64_t NrbfDateTimeTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

}  // namespace platform
