/*
 * Turns whatever a piece of game code threw into one logged error line, so that GameCode::Run can
 * return normally.
 */
#include "engine/GameCode.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

std::string GameCode::Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return thrown.what();
    } catch (...) {
        return "an error that is not a standard exception";
    }
}

void GameCode::Escaped(const char* what, const Component* who, std::exception_ptr error) {
    std::string where = what;
    // A null or unattached component has no path to add; the line then names only the piece.
    if (who && who->Attached()) where += " of " + who->GetNode().Path();
    Log::Error("Uncaught error in " + where + ": " + Describe(error) + " (the game goes on)");
}

}  // namespace engine
