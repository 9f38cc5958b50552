/*
 * Turns JSON into the text layout of the data files and puts that text on disk in one step. Layout
 * handles the top level, deciding which lists are broken over lines, and hands everything below to
 * the recursive Inline. Write builds the whole text before it opens a temporary file, and only a
 * completely written temporary is renamed over the target.
 */
#include "CatalogueFile.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "core/data/DataFile.h"

namespace {

using Json = CatalogueFile::Json;

// One value on one line, with a blank after each comma and colon as the data files write them.
std::string Inline(const Json& value) {
    if (value.is_object()) {
        if (value.empty()) return "{}";
        std::string text = "{";
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it != value.begin()) text += ", ";
            // Dumping the key as a JSON string adds the quotes and escapes special characters in
            // it.
            text += Json(it.key()).dump() + ": " + Inline(it.value());
        }
        return text + "}";
    }
    if (value.is_array()) {
        if (value.empty()) return "[]";
        std::string text = "[";
        for (std::size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + Inline(value[i]);
        return text + "]";
    }
    return value.dump();
}

// True for an empty list as well.
bool OnlyNumbers(const Json& list) {
    return std::all_of(list.begin(), list.end(), [](const Json& value) { return value.is_number(); });
}

}  // namespace

CatalogueFile::Json CatalogueFile::Read(const std::filesystem::path& file) { return vellora::DataFile::Parse(file); }

std::string CatalogueFile::Layout(const Json& json) {
    if (!json.is_object() || json.empty()) return Inline(json) + "\n";
    std::string text = "{\n";
    for (auto it = json.begin(); it != json.end(); ++it) {
        text += "  " + Json(it.key()).dump() + ": ";
        const Json& value = it.value();
        // [0, 0, 1] stays on the key's line, while ["a", "b"] gets a line for each element. One
        // element that is not a number is enough to break the list up.
        if (value.is_array() && !value.empty() && !OnlyNumbers(value)) {
            text += "[\n";
            for (std::size_t i = 0; i < value.size(); ++i) {
                text += "    " + Inline(value[i]) + (i + 1 < value.size() ? ",\n" : "\n");
            }
            text += "  ]";
        } else {
            text += Inline(value);
        }
        text += std::next(it) != json.end() ? ",\n" : "\n";
    }
    return text + "}\n";
}

void CatalogueFile::Write(const std::filesystem::path& file, const Json& json) {
    const std::string text = Layout(json);
    std::filesystem::path temporary = file;
    // The process id keeps two runs on the same file from sharing a temporary. Staying in the
    // target's folder keeps the rename within one file system.
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so a full disk shows in the stream's state before it is
        // tested below.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error(file.string() + ": cannot be written");
        }
    }
    std::error_code error;
    // The error code form returns here on failure, which gives the chance to remove the temporary
    // before throwing.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error(file.string() + ": cannot be replaced (" + error.message() + ")");
    }
}
