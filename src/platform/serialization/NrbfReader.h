#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/serialization/NrbfGraph.h"

namespace platform {

struct NrbfReadResult {
    std::optional<NrbfGraph> graph;  // absent when the stream was refused
    std::string error;               // why it was refused
};

// Reads one object graph in MS-NRBF, the published binary object-serialisation format. Every stream is
// untrusted: anything truncated, inconsistent or outside the supported records (see NrbfTypes.h) is refused
// with a message, and no count in the stream makes the reader allocate more than the stream's size justifies.
// Bytes after the end-of-message record are ignored, as the standard reader does.
class NrbfReader {
public:
    static NrbfReadResult Read(std::span<const std::uint8_t> bytes);
};

}  // namespace platform
