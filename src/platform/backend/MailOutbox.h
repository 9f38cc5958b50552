#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct OutboxMail {
    std::string to;
    std::string subject;
    std::string code;
    std::int64_t sentAt = 0;  // Unix seconds
};

// The local stand-in for mail: one JSON object per line in a file readable by its owner only. Tests and the
// headless driver read the password-update codes from here; they are never logged.
class MailOutbox {
public:
    explicit MailOutbox(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }
    // Appends one mail; throws std::runtime_error when the file cannot be written.
    void Send(const OutboxMail& mail) const;
    // Every mail in the file, oldest first; lines that do not hold a mail are skipped.
    static std::vector<OutboxMail> Read(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
};

}  // namespace platform
