#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/serialization/NrbfTypes.h"

namespace platform {

struct NrbfMemberInfo {
    std::string name;
    NrbfType type;
};

// What a class record declares: the class, its library and its members in order. Every instance of a class in
// a graph shares one layout, as instances after the first share the first one's record in a stream. A class
// of the base library (a "system" class) has an empty library name.
struct NrbfClassLayout {
    std::string name;
    std::string library;
    std::vector<NrbfMemberInfo> members;
};

// An instance of a class: its layout and one value per member of the layout, in the layout's order.
struct NrbfClass {
    std::shared_ptr<const NrbfClassLayout> layout;
    std::vector<NrbfValue> values;

    // The index of the member of that name, or -1.
    std::ptrdiff_t IndexOf(std::string_view memberName) const;
};

struct NrbfString {
    std::string text;  // UTF-8
};

// A single-dimension array with a lower bound of 0. Only its non-null elements are held, in ascending index
// order, so a long run of nulls in a stream costs no memory.
struct NrbfArray {
    NrbfType elementType;
    std::int32_t length = 0;
    std::vector<std::pair<std::int32_t, NrbfValue>> items;  // (index, value)
};

struct NrbfObject {
    std::variant<NrbfClass, NrbfString, NrbfArray> content;
    // A structure rather than a class instance: the writer puts it in place of its one reference, as the
    // standard serialiser writes value types.
    bool valueType = false;
};

// An object graph: objects by id and the id of the root.
class NrbfGraph {
public:
    // Adds an object under the next unused positive id and returns that id.
    std::int32_t Add(NrbfObject object);
    // Adds an object under a given id; false when the id is taken.
    bool Insert(std::int32_t id, NrbfObject object);

    const NrbfObject* Find(std::int32_t id) const;
    template <typename T>
    const T* FindAs(std::int32_t id) const {
        const NrbfObject* object = Find(id);
        return object ? std::get_if<T>(&object->content) : nullptr;
    }

    const std::map<std::int32_t, NrbfObject>& Objects() const { return objects_; }

    std::int32_t root = 0;

private:
    std::map<std::int32_t, NrbfObject> objects_;
    std::int32_t nextId_ = 1;
};

}  // namespace platform
