#pragma once

#include <string>
#include <vector>

#include "tools/card_canvas.h"
#include "tools/scenery_theme.h"

namespace foldwick {

// The images a theme's preview is put together from.
struct ThemePictures {
    SceneryTheme theme;
    std::vector<CardCanvas::Surface> layers;  // in `SceneryLayer` order
    std::vector<CardCanvas::Surface> clouds;
    std::vector<CardCanvas::Surface> flyers;
};

// The contact sheet of the scenery art: each theme's layers stacked over its
// sky at zoom 1 and 2 as the game places them, with a strip of plain ground
// where the level would be, then every piece on a neutral ground with its
// name and size.
class PaperArtSheet {
public:
    // Adds a theme's previews; `sky_life` is its sky.json as text.
    void add_theme(const ThemePictures& pictures, const std::string& sky_life);
    // Adds one piece under its name.
    void add_piece(const std::string& name, cairo_surface_t* image);
    // Adds a foreground clump as a piece; the previews show the clumps in the order added.
    void add_clump(const std::string& name, cairo_surface_t* image);
    // Writes the sheet, and each theme's zoom-1 preview beside it as <stem>_<theme>.png.
    bool write(const std::string& path) const;

private:
    struct Piece {
        std::string name;
        CardCanvas::Surface image;
    };
    std::vector<CardCanvas::Surface> _clumps;
    std::vector<std::pair<std::string, CardCanvas::Surface>> _previews;
    std::vector<Piece> _pieces;

    CardCanvas::Surface preview(const ThemePictures& pictures, const std::string& sky_life,
                                double zoom) const;
};

}  // namespace foldwick
