#pragma once

#include <string>
#include <vector>

#include "tools/sheet_outline.h"

namespace foldwick {

// A page for a person to check generated pictures on: each picture on a neutral ground with its
// name, its size and its anchor point marked.
class ContactSheet {
public:
    // One picture of the sheet; `anchor` in the picture's pixels, none when `has_anchor` is false.
    struct Entry {
        std::string name;
        std::string path;
        SheetPoint anchor{0.0, 0.0};
        bool has_anchor = true;
    };

    // Adds a picture, laid out left to right in rows `row_width` pixels wide.
    void add(const Entry& entry);
    // Writes the sheet as a PNG; false when a picture could not be read or the sheet not written.
    bool write_png(const std::string& path, int row_width = 1400) const;

private:
    std::vector<Entry> _entries;
};

}  // namespace foldwick
