#pragma once

#include <string_view>

namespace foldwick {

// What this build was configured with. The values live in one generated
// source file, so changing a setting recompiles that file alone. No instances.
struct BuildInfo {
    // The version text shown to the player; may be empty.
    static std::string_view version();
    // The public page of the issue tracker, without a trailing slash; may be empty.
    static std::string_view issue_tracker();
    // The vendor folder earlier builds' platform kept per-project data in; empty when not configured.
    static std::string_view legacy_vendor();
    // The folder below the vendor folder holding the projects' folders; may be empty.
    static std::string_view legacy_subfolder();
    // The source folder the build was configured from.
    static std::string_view source_dir();
    // Where an installed game keeps its levels and assets, relative to its executable's folder.
    static std::string_view installed_data_dir();
};

}  // namespace foldwick
