#pragma once
#include <string>

#include "CommandLine.h"

namespace vellora {

// Makes the player's folders that the options name.
class DataFolders {
public:
    // False, with `error` set, when a folder cannot be made.
    static bool Prepare(const Options& options, std::string& error);
};

}  // namespace vellora
