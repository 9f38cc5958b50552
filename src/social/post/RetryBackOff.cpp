/*
 * The wait grows from one failure to the next: 1, 2, 4, 8, 16, then 30 seconds.
 */
#include "social/post/RetryBackOff.h"

#include <algorithm>

namespace vellora {

void RetryBackOff::Failed(double now) {
    wait_ = wait_ == 0.0 ? FirstWait : std::min(wait_ * 2.0, LongestWait);
    retryAt_ = now + wait_;
}

void RetryBackOff::Succeeded() {
    wait_ = 0.0;
    retryAt_ = 0.0;
}

}  // namespace vellora
