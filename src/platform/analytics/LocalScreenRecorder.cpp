/*
 * Passes crash-link requests and named events straight to the call log, without checking that the
 * link was enabled before an event.
 */
#include "platform/analytics/LocalScreenRecorder.h"

namespace platform {

LocalScreenRecorder::LocalScreenRecorder(const std::filesystem::path& deviceFolder)
    : log_(deviceFolder / "analytics" / FileName) {}

void LocalScreenRecorder::EnableCrashReportLink() { log_.Record("EnableCrashReportLink"); }

void LocalScreenRecorder::CustomEvent(const std::string& name) { log_.Record("CustomEvent", {{"name", name}}); }

}  // namespace platform
