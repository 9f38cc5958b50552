/*
 * Turns SIGINT and SIGTERM into a flag that is polled through Raised, and puts the earlier
 * handlers back on destruction.
 */
#include "StopSignals.h"

#include <csignal>

namespace vellora {

namespace {
volatile std::sig_atomic_t raised = 0;
struct sigaction previousInt;
struct sigaction previousTerm;

void OnSignal(int) { raised = 1; }
}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal caught from then on is kept.
    raised = 0;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

bool StopSignals::Raised() const { return raised != 0; }

}  // namespace vellora
