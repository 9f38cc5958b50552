#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/mobile/InviteView.h"

namespace platform {

// The invite view on this machine: it lists the channels "Messages", "E-mail" and "Copy link"; whoever shows
// it (a scene, the headless driver, a test) reports the player's choice with Choose or Dismiss. How an invite
// through each channel ends can be scripted; unscripted, it is sent. Each sent invite is appended as one JSON
// line to the invites file (none: only counted), so that other processes on the machine can read it.
class LocalInviteView final : public InviteView {
public:
    static constexpr const char* FileName = "invites.jsonl";
    static constexpr std::array<const char*, 3> Channels{"Messages", "E-mail", "Copy link"};

    struct Outcome {
        enum class Kind { Sent, Cancelled, Failed };
        Kind kind = Kind::Sent;
        std::string message;  // of a failure
    };

    explicit LocalInviteView(std::filesystem::path invitesFile = {});

    bool Open(const InviteContent& content, InviteCallbacks callbacks) override;

    bool IsOpen() const { return open_.has_value(); }
    // What the open view's invite carries.
    const InviteContent* OpenContent() const { return open_ ? &open_->content : nullptr; }

    // The player picks `channel` (one of Channels): the invite ends as scripted for it. False, changing
    // nothing, when the view is not open or the channel is not one of its own.
    bool Choose(const std::string& channel);
    // The player closes the view without a channel: cancelled, with no channel.
    void Dismiss();

    // --- test control
    void Script(const std::string& channel, Outcome outcome) { outcomes_[channel] = std::move(outcome); }
    void SetOpens(bool opens) { opens_ = opens; }
    int SentCount() const { return sent_; }

private:
    // Appends one line for an invite sent through `channel`; a write that fails is logged.
    void Record(const InviteContent& content, const std::string& channel);

    struct Pending {
        InviteContent content;
        InviteCallbacks callbacks;
    };

    std::filesystem::path file_;
    std::optional<Pending> open_;
    std::map<std::string, Outcome> outcomes_;
    bool opens_ = true;
    int sent_ = 0;
};

}  // namespace platform
