#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace foldwick::test {

// A fresh folder below the system's temporary folder, removed with everything
// in it when the object goes; tests never touch the player's own files.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "foldwick-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
        }
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder itself; empty if it could not be made.
    const std::filesystem::path& path() const { return _path; }
    // A file name inside the folder.
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace foldwick::test
