// Feeds arbitrary bytes to the save-file reader. Besides crashes, leaks and undefined behaviour, it checks that
// a file that loads writes back to a file that loads as the same record, and that the record prints as JSON.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/save/PlayerCloudDataFormat.h"
#include "core/save/PlayerCloudDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vellora::PlayerCloudDataFormat;
    auto decoded = PlayerCloudDataFormat::Decode(std::span(data, size));
    if (decoded.record.has_value() != (decoded.outcome == PlayerCloudDataFormat::Outcome::Loaded)) std::abort();
    if (!decoded.record) return 0;
    auto again = PlayerCloudDataFormat::Decode(PlayerCloudDataFormat::Encode(*decoded.record));
    if (!again.record || !(*again.record == *decoded.record)) std::abort();
    vellora::PlayerCloudDataJson::Print(*decoded.record, true);
    return 0;
}
