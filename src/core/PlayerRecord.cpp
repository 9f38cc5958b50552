/*
 * Builds the run's single record on the first call.
 */
#include "core/PlayerRecord.h"

namespace vellora {

PlayerRecord& PlayerRecord::Current() {
    static PlayerRecord record;
    return record;
}

}  // namespace vellora
