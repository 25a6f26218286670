#pragma once

#include <filesystem>

namespace foldwick {

// Finds the folder holding the game's levels/ and assets/: an installed game's
// own copy beside its executable (PREFIX/bin/foldwick reads PREFIX/share/foldwick),
// else the source folder the build came from. No instances.
class PackagedData {
public:
    // The folder for this run, found on first use.
    static const std::filesystem::path& root();
    // The installed copy `installed_relative` to the folder of `executable` when it
    // holds both levels/ and assets/, else `source`.
    static std::filesystem::path find_root(const std::filesystem::path& executable,
                                           const std::filesystem::path& installed_relative,
                                           const std::filesystem::path& source);
    // The running program's file; empty where the system does not tell.
    static std::filesystem::path executable();
};

}  // namespace foldwick
