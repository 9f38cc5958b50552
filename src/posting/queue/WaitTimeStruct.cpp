/*
 * Converts a wait to milliseconds, widening each part before multiplying, since 25 days
 * (2160000000 ms) already exceeds a 32-bit int.
 */
#include "posting/queue/WaitTimeStruct.h"

namespace vellora {

std::int64_t WaitTimeStruct::TotalMilliseconds() const {
    return std::int64_t{days} * 86'400'000 + std::int64_t{hours} * 3'600'000 + std::int64_t{minutes} * 60'000 +
           std::int64_t{seconds} * 1'000;
}

}  // namespace vellora
