// vellora-save: prints a save file as JSON, or writes a save file from such JSON.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/save/PlayerCloudDataFormat.h"
#include "core/save/PlayerCloudDataJson.h"

namespace {

constexpr const char* Usage =
    "usage: vellora-save print FILE [--pretty]   print a save file as JSON\n"
    "       vellora-save write JSON FILE          write a save file from a JSON file\n";

// Returns 1 so that callers can end with "return Fail(...)"; main returns 2 for a wrong command
// line.
int Fail(const std::string& message) {
    std::cerr << "vellora-save: " << message << "\n";
    return 1;
}

// Gives the file's raw bytes, or nothing when it can't be read. An empty file gives an empty
// string, which is left to the decoder or parser to judge.
std::optional<std::string> ReadFile(const std::string& path) {
    std::error_code error;
    // On some platforms a directory opens as a stream and fails only when read. With the error
    // code argument a missing path doesn't throw here; opening it below fails instead.
    if (std::filesystem::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return content;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
}

int Print(const std::string& path, bool pretty) {
    std::optional<std::string> content = ReadFile(path);
    if (!content) return Fail("cannot read " + path);
    auto decoded = vellora::PlayerCloudDataFormat::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(content->data()), content->size()));
    if (!decoded.record) return Fail(path + " is not a readable save file: " + decoded.error);
    std::cout << vellora::PlayerCloudDataJson::Print(*decoded.record, pretty) << "\n";
    return 0;
}

// The output is opened, and so truncated, only after the JSON has been read, parsed and encoded;
// bad input leaves an existing file at the path as it was.
int Write(const std::string& jsonPath, const std::string& path) {
    std::optional<std::string> content = ReadFile(jsonPath);
    if (!content) return Fail("cannot read " + jsonPath);
    auto parsed = vellora::PlayerCloudDataJson::Parse(*content);
    if (!parsed.record) return Fail(jsonPath + " is not a player record: " + parsed.error);
    std::vector<std::uint8_t> bytes = vellora::PlayerCloudDataFormat::Encode(*parsed.record);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only now. The fail state sticks, so the
    // one check after it covers opening, writing and closing.
    out.close();
    if (!out) return Fail("cannot write " + path);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args.size() <= 3 && args[0] == "print") {
        if (args.size() == 3 && args[2] != "--pretty") {
            std::cerr << Usage;
            return 2;
        }
        // A third argument can only be "--pretty" at this point, so the count alone decides.
        return Print(args[1], args.size() == 3);
    }
    if (args.size() == 3 && args[0] == "write") return Write(args[1], args[2]);
    std::cerr << Usage;
    return 2;
}
