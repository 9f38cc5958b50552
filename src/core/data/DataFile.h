#pragma once
#include <filesystem>
#include <string>

#include "core/data/DataReader.h"
#include "engine/Log.h"

namespace vellora {

// A data file read from disk: parsed, then handed to a loader that turns it into records. Every fault (a
// missing or unreadable file, a folder in its place, JSON that does not parse, a fault the loader finds)
// throws DataError naming the file; start-up stops on it.
class DataFile {
public:
    // Reads `file` and returns what `loader` (a function of DataReader&, see DataReader::Read) makes of it.
    template <class Loader>
    static auto Load(const std::filesystem::path& file, Loader&& loader) {
        const DataReader::Json json = Parse(file);
        DataReader root(json, file.string());
        auto records = root.Read(loader);
        engine::Log::Debug("Loaded " + file.string());
        return records;
    }

    // The JSON of `file`, in the order it is written.
    static DataReader::Json Parse(const std::filesystem::path& file);
};

}  // namespace vellora
