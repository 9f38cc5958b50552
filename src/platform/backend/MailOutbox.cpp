/*
 * Appends mails to a text file, one JSON object per line, and reads them back. Send opens and
 * closes the file for each mail, so the object holds only the path, and Read needs no object at
 * all. The two sides meet in the keys "to", "subject", "code" and "sentAt", which must stay the
 * same in both.
 */
#include "platform/backend/MailOutbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform {

MailOutbox::MailOutbox(std::filesystem::path file) : file_(std::move(file)) {}

void MailOutbox::Send(const OutboxMail& mail) const {
    nlohmann::ordered_json line = {
        {"to", mail.to}, {"subject", mail.subject}, {"code", mail.code}, {"sentAt", mail.sentAt}};
    // Indent -1 keeps the object on one line and line breaks inside a text are escaped, so the
    // newline added here is the only one. Invalid UTF-8 is replaced, where the default handler
    // would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path());
    // One write of one line with O_APPEND: mails of several processes never interleave.
    int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot open the mail outbox: " + std::string(std::strerror(errno)));
    ssize_t written = ::write(fd, text.data(), text.size());
    // Saved before close, which may change errno.
    int error = errno;
    ::close(fd);
    if (written != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("cannot write the mail outbox: " + std::string(std::strerror(error)));
    }
}

std::vector<OutboxMail> MailOutbox::Read(const std::filesystem::path& file) {
    std::vector<OutboxMail> mails;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions off, a malformed line gives a discarded value, which is not an object
        // and is skipped below.
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (!json.is_object()) continue;
        auto text = [&json](const char* key) {
            auto it = json.find(key);
            return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        auto sent = json.find("sentAt");
        mails.push_back({text("to"), text("subject"), text("code"),
                         sent != json.end() && sent->is_number_integer() ? sent->get<std::int64_t>() : 0});
    }
    return mails;
}

}  // namespace platform
