/*
 * Writes one fixed line to the debug log when called.
 */
#include "core/devtools/ButtonTest.h"

#include "engine/Log.h"

namespace vellora {

void ButtonTest::DebugButton() { engine::Log::Debug("Test!"); }

}  // namespace vellora
