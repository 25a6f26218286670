#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace foldwick {

// The licences of the libraries the game ships with, read from their
// packaged copyright files (one per library, in Debian's machine-readable
// format where the library's package has it).
class LicenseCatalog {
public:
    // One group of a library's files: who holds the rights, under which licence.
    struct Part {
        std::string holders;
        std::string license;
    };

    // One library and its parts.
    struct Component {
        std::string name;
        std::vector<Part> parts;
    };

    // The folder of the packaged licence files.
    static std::filesystem::path packaged_folder();
    // Reads every "<library>.txt" in `folder`; an empty catalog when there is none.
    static LicenseCatalog load(const std::filesystem::path& folder = packaged_folder());

    // The libraries, by name.
    const std::vector<Component>& components() const { return _components; }
    // The names of the licences whose full text is known, sorted.
    std::vector<std::string> license_names() const;
    // The full text of the licence `name`; empty when unknown.
    std::string license_text(std::string_view name) const;

private:
    void add_file(const std::filesystem::path& file, const std::filesystem::path& common_folder);

    std::vector<Component> _components;
    std::map<std::string, std::string, std::less<>> _texts;
};

}  // namespace foldwick
