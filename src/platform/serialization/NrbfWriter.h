#pragma once
#include <cstdint>
#include <vector>

#include "platform/serialization/NrbfGraph.h"

namespace platform {

// Writes an object graph in MS-NRBF the way the standard serialiser does: the root first, then every class
// instance and array in the order they are first referenced; texts and structures in place of their first
// reference; a library record before the first record that needs it; later instances of a class sharing the
// first one's record; runs of null elements compressed. Ids in the stream are numbered afresh in writing
// order. Objects not reachable from the root are not written.
class NrbfWriter {
public:
    // Throws std::invalid_argument when the graph is inconsistent: a reference to a missing object, a value
    // that does not match its declared primitive type, or array elements out of order.
    static std::vector<std::uint8_t> Write(const NrbfGraph& graph);
};

}  // namespace platform
