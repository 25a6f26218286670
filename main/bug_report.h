#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "main/interfaces/system_services.h"
#include "platform/core/build_info.h"

namespace foldwick {

// Describes the device and the game's state as a plain text and opens a new
// issue carrying it. No instances and no state.
class BugReport {
public:
    // Captions with their values, in the order they are written.
    using Extra = std::vector<std::pair<std::string, std::string>>;

    // The tracker's issue form template.
    static constexpr std::string_view TEMPLATE = "chyba.yml";

    // The build's version text, "?" when none is configured.
    static std::string version(std::string_view configured = BuildInfo::version());
    // Whether a version marks a test build: it holds a hyphen.
    static bool is_test_build(std::string_view version);
    // The diagnostics text: six lines on the device, then one per entry of `extra`.
    static std::string diagnostics(const SystemServices::Facts& facts, const Extra& extra = {},
                                   std::string_view version_text = version());
    // Every byte but ASCII letters, digits and "-_.~" as %XX with upper-case digits.
    static std::string percent_encode(std::string_view text);
    // The address of a new issue on `tracker` (by default the build's setting) carrying `text`.
    static std::string issue_url(std::string_view text,
                                 std::string_view tracker = BuildInfo::issue_tracker());
    // Whether a bug report opens the issue form: only when the build names a tracker.
    static bool opens_form(std::string_view tracker = BuildInfo::issue_tracker()) { return !tracker.empty(); }
    // Puts the diagnostics text on the clipboard, opens the new issue on `tracker` when there is one and
    // returns the text.
    static std::string send(SystemServices& services, const Extra& extra = {},
                            std::string_view tracker = BuildInfo::issue_tracker());
};

}  // namespace foldwick
