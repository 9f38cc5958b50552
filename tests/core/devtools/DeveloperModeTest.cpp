/*
 * Checks that DeveloperMode::Enabled takes only the JSON boolean true as on, and that a value of
 * another kind counts as off and leaves a line in the log. A missing key is off without a line.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "ServicesScope.h"
#include "core/devtools/DeveloperMode.h"

namespace vellora {
namespace {

TEST(DeveloperMode, OnOnlyWhenTheConfigurationSaysTrueAndAnythingButABooleanIsLogged) {
    const struct {
        const char* name;
        nlohmann::json configuration;
        bool on;
        bool logged;
    } cases[] = {
        {"absent", nlohmann::json::object(), false, false},
        {"true", {{"dev.tools", true}}, true, false},
        {"false", {{"dev.tools", false}}, false, false},
        {"a text", {{"dev.tools", "true"}}, false, true},
        {"a number", {{"dev.tools", 1}}, false, true},
        {"null", {{"dev.tools", nullptr}}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scope per row keeps one row's configuration from reaching the next.
        testsupport::ServicesScope scope;
        scope.Configure(c.configuration);
        // Capturing starts after the configuration is set, so what is found comes from the call
        // below.
        testsupport::LogCapture log;
        EXPECT_EQ(DeveloperMode::Enabled(), c.on);
        EXPECT_EQ(log.Contains("dev.tools is neither true nor false"), c.logged);
    }
}

}  // namespace
}  // namespace vellora
