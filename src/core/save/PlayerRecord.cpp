/*
 * Creates the default record with plain new, since std::make_shared cannot reach the private
 * constructor.
 */
#include "core/save/PlayerRecord.h"

namespace vellora {

std::shared_ptr<PlayerRecord> PlayerRecord::MakeDefault() { return std::shared_ptr<PlayerRecord>(new PlayerRecord()); }

}  // namespace vellora
