#pragma once
#include <filesystem>

#include "core/data/DataReader.h"

// A data file the catalogue tools read and rewrite. Reading is the game's (a fault is a DataError naming file
// and entry); writing lays the JSON out as the hand-written data files are, so a rewrite shows in a diff only
// where something changed: the top-level keys one a line, a top-level list one element a line unless it holds
// only numbers, everything inside an element on that element's line. The file is replaced whole, through a
// temporary file beside it, so a failed write leaves it as it was.
class CatalogueFile {
public:
    using Json = vellora::DataReader::Json;

    static Json Read(const std::filesystem::path& file);
    // Throws std::runtime_error naming the file when it cannot be written.
    static void Write(const std::filesystem::path& file, const Json& json);
    // `json` laid out as above, ending in a newline.
    static std::string Layout(const Json& json);
};
