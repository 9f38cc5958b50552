/*
 * Turns a path into parsed JSON in two steps: the file's text is read whole, then parsed. A
 * failure at either step leaves as a DataError that begins with the file's path. The checks made
 * before opening tell a missing file, a folder and a special file apart, so the message can say
 * which it was.
 */
#include "core/data/DataFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace vellora {

namespace {

[[noreturn]] void Throw(const std::filesystem::path& file, const std::string& fault) {
    throw DataError(file.string() + ": " + fault);
}

std::string ReadText(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // Tested before the error code, since status() may set the code for a missing file too, and
    // that would then be reported as unreadable.
    if (status.type() == std::filesystem::file_type::not_found) Throw(file, "missing");
    if (error) Throw(file, "cannot be read (" + error.message() + ")");
    if (std::filesystem::is_directory(status)) Throw(file, "is a folder, not a data file");
    // A pipe or a device would block the read or never end.
    if (!std::filesystem::is_regular_file(status)) Throw(file, "is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) Throw(file, std::string("cannot be read (") + std::strerror(errno) + ")");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) Throw(file, "cannot be read");
    return text;
}

}  // namespace

DataReader::Json DataFile::Parse(const std::filesystem::path& file) {
    const std::string text = ReadText(file);
    try {
        return DataReader::Json::parse(text);
    } catch (const DataReader::Json::parse_error& error) {
        // "[json.exception.parse_error.101] parse error at line 3, column 1: ..." loses its library tag.
        std::string message = error.what();
        const auto tagEnd = message.find("] ");
        if (message.starts_with("[json.exception.") && tagEnd != std::string::npos) message.erase(0, tagEnd + 2);
        Throw(file, message);
    }
}

}  // namespace vellora
