/*
 * Builds a catalogue of library licences from a folder of text files. Loading visits the files in
 * sorted order and hands each to add_file, which either splits a machine-readable file into
 * paragraphs of fields or takes a plain file as a whole. Both paths fill the same two stores: the
 * list of components with their parts, and a map from licence name to full text. A part holds only
 * the licence's name, which the map resolves when the text is wanted.
 */
#include "platform/core/license_catalog.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "platform/core/packaged_data.h"

namespace foldwick {

namespace {

// One paragraph of a copyright file: each field's first line and the lines that continue it.
struct Field {
    // The text after the colon, trimmed. For a License field this is the licence's name.
    std::string first_line;
    // Continuation lines without their one leading space or tab; deeper indentation is kept.
    std::vector<std::string> more_lines;
};
using Paragraph = std::map<std::string, Field, std::less<>>;

// Serves both as the text to look for and as the start of a regular expression, so it must hold no
// characters special to one.
const std::string COMMON_PREFIX = "/usr/share/common-licenses/";

// A file that cannot be opened gives an empty string, which with_common_texts relies on to detect
// an absent copy.
std::string read_text(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

bool is_blank(const std::string& line) { return trimmed(line).empty(); }

// Splits the text at blank lines, then each paragraph into fields by the name before the first
// colon.
std::vector<Paragraph> paragraphs_of(const std::string& text) {
    std::vector<Paragraph> paragraphs(1);
    std::istringstream lines(text);
    Field* current = nullptr;
    for (std::string line; std::getline(lines, line);) {
        if (is_blank(line)) {
            // Several blank lines in a row open only one new paragraph. The last paragraph may
            // still be empty, which add_file skips because it has no License field.
            if (!paragraphs.back().empty()) paragraphs.emplace_back();
            // Closes the field, so an indented line right after a blank one is not added to the
            // previous paragraph.
            current = nullptr;
        } else if (line.front() == ' ' || line.front() == '\t') {
            // Only the marker character is removed. A line holding " ." becomes ".", which body_of
            // later turns into an empty line.
            if (current != nullptr) current->more_lines.push_back(line.substr(1));
        } else if (const auto colon = line.find(':'); colon != std::string::npos) {
            current = &paragraphs.back()[line.substr(0, colon)];
            current->first_line = trimmed(line.substr(colon + 1));
        }
    }
    return paragraphs;
}

bool is_machine_readable(const std::string& text) { return text.starts_with("Format:"); }

// The Debian packaging's own files are not shipped with the game.
bool is_packaging_only(const Field& files) {
    std::vector<std::string> patterns{files.first_line};
    patterns.insert(patterns.end(), files.more_lines.begin(), files.more_lines.end());
    return std::all_of(patterns.begin(), patterns.end(), [](const std::string& line) {
        std::istringstream words(line);
        return std::all_of(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>(),
                           [](const std::string& pattern) { return pattern.starts_with("debian/"); });
    });
}

// Joins the holders with semicolons: lines "2001 A" and "2003 B" become "2001 A; 2003 B".
std::string holders_of(const Field& copyright) {
    std::string holders = copyright.first_line;
    for (const std::string& line : copyright.more_lines) {
        const std::string holder = trimmed(line);
        if (holder.empty()) continue;
        holders += holders.empty() ? holder : "; " + holder;
    }
    return holders;
}

// A field's body, its "." lines standing for empty ones.
std::string body_of(const Field& field) {
    std::string body;
    for (const std::string& line : field.more_lines) {
        body += trimmed(line) == "." ? std::string() : line;
        body += '\n';
    }
    return trimmed(body);
}

// A plain copyright file names its holders on lines of their own.
std::string holders_in_plain_text(const std::string& text) {
    std::string holders;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string holder = trimmed(line);
        if (!holder.starts_with("Copyright ")) continue;
        holders += (holders.empty() ? "" : "; ") + holder.substr(std::string_view("Copyright ").size());
    }
    return holders;
}

// Debian's files only point at the long common licences; the game carries copies of them.
std::string with_common_texts(std::string text, const std::filesystem::path& common_folder) {
    // The last character must be a letter or digit, so "GPL-2." at the end of a sentence yields
    // "GPL-2".
    const std::regex reference(COMMON_PREFIX + "([A-Za-z0-9.+_-]*[A-Za-z0-9])");
    std::vector<std::string> names;
    // Names are collected before anything is appended, because the iterator points into the text
    // and changing it would invalidate the matches.
    for (std::sregex_iterator match(text.begin(), text.end(), reference), end; match != end; ++match) {
        if (std::find(names.begin(), names.end(), (*match)[1].str()) == names.end())
            names.push_back((*match)[1]);
    }
    for (const std::string& name : names) {
        const std::string common = trimmed(read_text(common_folder / name));
        // A reference without a packaged copy is left as it stands.
        if (!common.empty()) text += "\n\n" + common;
    }
    return text;
}

}  // namespace

std::filesystem::path LicenseCatalog::packaged_folder() { return PackagedData::root() / "assets/licenses"; }

LicenseCatalog LicenseCatalog::load(const std::filesystem::path& folder) {
    LicenseCatalog catalog;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With the error code, a folder that cannot be opened yields no entries instead of an
    // exception. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting fixes the order of the components and which file's
    // text wins when two define the same licence.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) catalog.add_file(file, folder / "common-licenses");
    return catalog;
}

std::vector<std::string> LicenseCatalog::license_names() const {
    std::vector<std::string> names;
    for (const auto& [name, text] : _texts) names.push_back(name);
    return names;
}

std::string LicenseCatalog::license_text(std::string_view name) const {
    const auto found = _texts.find(name);
    return found == _texts.end() ? std::string() : found->second;
}

// A file without the machine-readable layout is one part whose licence is the whole file.
void LicenseCatalog::add_file(const std::filesystem::path& file, const std::filesystem::path& common_folder) {
    const std::string text = read_text(file);
    Component component{file.stem().string(), {}};
    if (!is_machine_readable(text)) {
        component.parts.push_back({holders_in_plain_text(text), component.name});
        // Stored under the library's name, the same name the part above carries as its licence. An
        // existing entry is kept.
        _texts.emplace(component.name, with_common_texts(trimmed(text), common_folder));
        _components.push_back(component);
        return;
    }
    for (const Paragraph& paragraph : paragraphs_of(text)) {
        const auto license = paragraph.find("License");
        if (license == paragraph.end()) continue;
        const std::string body = body_of(license->second);
        // Runs before the Files check, so licence paragraphs standing alone, and those of
        // packaging files, still supply their text. An empty body means only the name was given.
        if (!body.empty()) _texts.emplace(license->second.first_line, with_common_texts(body, common_folder));
        const auto files = paragraph.find("Files");
        if (files == paragraph.end() || is_packaging_only(files->second)) continue;
        const auto copyright = paragraph.find("Copyright");
        const std::string holders =
            copyright == paragraph.end() ? std::string() : holders_of(copyright->second);
        component.parts.push_back({holders, license->second.first_line});
    }
    _components.push_back(component);
}

}  // namespace foldwick
