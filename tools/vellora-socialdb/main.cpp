// vellora-socialdb: writes a services database with a long social history, for timing the feed.
#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "SocialHistory.h"
#include "platform/servicesdb/ServicesDatabase.h"
#include "platform/socialservice/SocialStore.h"

namespace {

constexpr const char* Usage =
    "usage: vellora-socialdb --activities N --out FILE [--seed S] [--notifications M]\n"
    "  writes a new services database FILE holding N activities (200 or more) from many users, of which a\n"
    "  measured player and 20 friends wrote 200 timeline posts spread over the history, and prints the\n"
    "  measured player's user id; S (default 1) seeds the choices; M (default 0) notifications go to the\n"
    "  measured player, one in five of them consumed, and as many to another user\n";

// Returns 2, while failures after the command line has been accepted return 1.
int UsageError(const std::string& message) {
    std::cerr << "vellora-socialdb: " << message << "\n" << Usage;
    return 2;
}

// Accepts only text that is a decimal number from start to end and fits 64 bits. A sign or a
// leading space is refused, and "12x" fails because parsing stops before the x.
std::optional<std::uint64_t> Number(std::string_view text) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    // Optional, so that a missing option can be told from a given one; the seed and the
    // notifications have defaults instead.
    std::optional<std::uint64_t> activities;
    std::optional<std::filesystem::path> out;
    std::uint64_t seed = 1;
    std::uint64_t notifications = 0;
    // Options are handled from left to right: a repeated one overrides the earlier value, and
    // "--help" ends the program as soon as it is reached.
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help") {
            std::cout << Usage;
            return 0;
        }
        // Names are checked before a value is taken, so the last branch below can only mean
        // "--activities".
        if (option != "--activities" && option != "--out" && option != "--seed" && option != "--notifications") {
            return UsageError("unknown option \"" + std::string(option) + "\"");
        }
        if (i + 1 >= argc) return UsageError(std::string(option) + " needs a value");
        // Moves past the value, so the loop doesn't take it for an option. Whatever follows counts
        // as the value, even if it starts with dashes.
        const std::string_view value = argv[++i];
        if (option == "--out") {
            if (value.empty()) return UsageError("--out needs a file name");
            out = std::filesystem::path(value);
            continue;
        }
        auto number = Number(value);
        if (!number) {
            return UsageError(std::string(option) + " needs a whole number, not \"" + std::string(value) + "\"");
        }
        if (option == "--seed") {
            seed = *number;
        } else if (option == "--notifications") {
            notifications = *number;
        } else {
            activities = number;
        }
    }
    if (!activities || !out) return UsageError("--activities and --out are needed");
    constexpr std::uint64_t MostActivities = 100'000'000;
    // The upper limit also keeps the later conversion to a signed 64-bit number in range.
    if (*activities < vellora::SocialHistory::MeasuredPosts || *activities > MostActivities) {
        return UsageError("--activities must be from 200 to 100000000");
    }
    if (notifications > MostActivities) return UsageError("--notifications must be at most 100000000");
    std::error_code error;
    // A path that can't be examined is refused just like an existing file. The check comes before
    // the database is given the path.
    if (std::filesystem::exists(*out, error) || error) {
        std::cerr << "vellora-socialdb: " << out->string() << " exists already; it is left as it is\n";
        return 1;
    }
    try {
        // The history keeps a reference to the store, so the store must be declared first and
        // outlive it.
        platform::ServicesDatabase db(*out);
        platform::SocialStore store(db, {});
        vellora::SocialHistory history(store, seed);
        const std::string player = history.Write(static_cast<std::int64_t>(*activities));
        // Needs the player id from the call above, so the order is fixed.
        history.WriteNotifications(player, static_cast<std::int64_t>(notifications));
        // Printed only after both calls have returned, so a script that reads an id here knows
        // that the writing went through.
        std::cout << player << std::endl;
    } catch (const std::exception& failure) {
        std::cerr << "vellora-socialdb: cannot write " << out->string() << ": " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
