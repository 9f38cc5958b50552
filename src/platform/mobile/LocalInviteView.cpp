/*
 * Holds at most one open invite and ends it by Choose or Dismiss, which take it out of open_ and
 * post its callback to the dispatcher. The outcome is looked up by channel; only a sent one is
 * written to the invites file and counted. Callbacks are tested before use, as each may be empty.
 */
#include "platform/mobile/LocalInviteView.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Dispatcher.h"
#include "engine/Log.h"

namespace platform {

std::shared_ptr<InviteView> InviteView::MakeDefault() { return std::make_shared<LocalInviteView>(); }

LocalInviteView::LocalInviteView(std::filesystem::path invitesFile) : file_(std::move(invitesFile)) {}

bool LocalInviteView::Open(const InviteContent& content, InviteCallbacks callbacks) {
    // A refused opening leaves a view that is already open untouched.
    if (!opens_) return false;
    // A view opened again replaces the one before, which the player left without a choice.
    if (open_) Dismiss();
    open_ = Pending{content, std::move(callbacks)};
    return true;
}

bool LocalInviteView::Choose(const std::string& channel) {
    if (!open_ || std::find(Channels.begin(), Channels.end(), channel) == Channels.end()) return false;
    Pending pending = std::move(*open_);
    // A moved-from optional still holds a value, so it is reset here; by the time the callback
    // runs the view is closed and another may be opened.
    open_.reset();
    const auto scripted = outcomes_.find(channel);
    // Scripts are read, not used up: a channel scripted as Failed fails at each choice until it is
    // scripted anew.
    const Outcome outcome = scripted == outcomes_.end() ? Outcome{} : scripted->second;
    // The line is written before the callback is posted, so a sent callback finds it already in
    // the file unless the write failed; the count rises either way.
    if (outcome.kind == Outcome::Kind::Sent) {
        Record(pending.content, channel);
        ++sent_;
    }
    engine::Dispatcher::Post([callbacks = std::move(pending.callbacks), outcome, channel] {
        switch (outcome.kind) {
            case Outcome::Kind::Sent:
                if (callbacks.sent) callbacks.sent(channel);
                break;
            case Outcome::Kind::Cancelled:
                if (callbacks.cancelled) callbacks.cancelled(channel);
                break;
            case Outcome::Kind::Failed:
                if (callbacks.failed) callbacks.failed(channel, outcome.message);
                break;
        }
    });
    return true;
}

void LocalInviteView::Dismiss() {
    if (!open_) return;
    InviteCallbacks callbacks = std::move(open_->callbacks);
    open_.reset();
    engine::Dispatcher::Post([callbacks = std::move(callbacks)] {
        // The empty channel tells a closed view from a cancellation within a chosen channel.
        if (callbacks.cancelled) callbacks.cancelled("");
    });
}

void LocalInviteView::Record(const InviteContent& content, const std::string& channel) {
    if (file_.empty()) return;
    // Only whether there is a picture is kept, not its path: an imageFile of "shared.png" gives
    // "image": true.
    const nlohmann::json line = {{"channel", channel},
                                 {"referrer", content.referrerId},
                                 {"image", !content.imageFile.empty()},
                                 {"utcTicks", engine::Clock::Current().UtcTicks()}};
    // The newline belongs to the same buffer, so that a single write carries the complete line.
    const std::string text = line.dump() + "\n";
    // One write of a whole line to a file opened for appending, so lines of several processes never mix.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error("Cannot open " + file_.string() + ": " + std::strerror(errno));
        return;
    }
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written != static_cast<ssize_t>(text.size())) {
        engine::Log::Error("Cannot append to " + file_.string() + ": " + std::strerror(errno));
    }
    ::close(fd);
}

}  // namespace platform
