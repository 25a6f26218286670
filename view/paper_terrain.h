#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/packaged_data.h"
#include "platform/gfx/affine.h"
#include "platform/gfx/colour.h"
#include "platform/gfx/float_rect.h"
#include "platform/gfx/image.h"
#include "platform/gfx/shader.h"
#include "platform/gfx/texture.h"
#include "sim/geometry.h"
#include "sim/terrain_mask.h"
#include "view/changed_rows.h"

namespace foldwick {

class Canvas;

// The level's terrain grid drawn as paper craft by one shader in two passes: the terrain itself at the
// bottom of the game plane, and the liquid surfaces above the mimbles. It prepares what the shader reads:
// the live grid as a texture that follows every carve and brick, and two images made once per level at
// setup (solid, enclosed air and depth below exposed surfaces; water and lava depth codes with their halos
// and the one-way markings). It borrows the grid, which must outlive it or be replaced through setup, and
// never changes it. Needs a current GL context for its whole life; not copyable.
class PaperTerrain {
public:
    // Farthest horizontal and vertical distances to solid terrain at which air counts as enclosed.
    static constexpr int CAVE_REACH_X = 120;
    static constexpr int CAVE_REACH_Y = 60;
    // Open, non-liquid pixels a solid run needs directly above it for its top to count as exposed.
    static constexpr int SKY_GAP = 24;
    // The liquid depth code at the surface, its step per pixel and the height of the halo above a surface.
    static constexpr int SURFACE_ZERO = 128;
    static constexpr int SURFACE_STEP = 12;
    static constexpr int SURFACE_REACH = 10;
    // The terrain pass is drawn in square tiles of this many grid pixels, only those near something to paint.
    static constexpr int TILE = 16;
    // The terrain shader and the textures it reads, in the packaged data.
    static constexpr std::string_view SHADER = "view/paper_terrain";
    static constexpr std::string_view PAPER = "assets/origami/paper/paper_fiber.png";
    static constexpr std::string_view NOISE = "assets/origami/paper/noise_smooth.png";

    // The shader's parameter names of the palette colours.
    static constexpr std::string_view PALETTE_NAMES[] = {
        "TERRA",       "TERRA_DARK", "OCHRE",     "OCHRE_LIGHT", "SAND",      "TUNNEL",
        "TUNNEL_DARK", "CAVE",       "GRASS_TOP", "GRASS",       "GRASS_LIT", "GRASS_DARK"};

    // The liquid-surface pass, drawn above the mimbles; the terrain owns it and feeds it.
    class SurfacePass {
    public:
        // Draws the water and lava surfaces in the hazard rectangle through `game_transform` (grid pixels
        // to the canvas' coordinates), only where the screen shows them.
        void draw(Canvas& canvas, const Affine& game_transform) const;

    private:
        friend class PaperTerrain;
        explicit SurfacePass(const PaperTerrain& terrain) : _terrain(terrain) {}
        const PaperTerrain& _terrain;
    };

    // Loads the shader and the paper textures from `data_root`; a missing texture stands in as plain
    // white paper.
    explicit PaperTerrain(const std::filesystem::path& data_root = PackagedData::root());
    PaperTerrain(const PaperTerrain&) = delete;
    PaperTerrain& operator=(const PaperTerrain&) = delete;

    // Whether air that cannot be reached from the top or the sides counts as enclosed; read at setup.
    bool fill_cavities = true;
    // The liquid-surface pass.
    SurfacePass surface{*this};

    // Sets each named palette colour in both passes (alpha dropped); unknown names are harmless.
    void set_palette(const std::map<std::string, Colour, std::less<>>& colors);
    // Shows a (new) grid: builds its images and textures.
    void setup(const TerrainMask& terrain);
    // The presentation time in ticks, for moving water, lava and rims.
    void set_time(float ticks);
    // Shows the raw channels instead of the paper look, in the terrain pass.
    void set_debug_mask(bool enabled);
    // Uploads the rows of the live grid that changed since the last upload; once a frame.
    void sync();
    // Draws the terrain pass through `game_transform` (grid pixels to the canvas' coordinates), only over
    // the part of the grid the canvas' target shows.
    void draw(Canvas& canvas, const Affine& game_transform) const;

    // The grid shown; null before setup.
    const TerrainMask* mask() const { return _mask; }
    // Bounds of all water and lava with their halos, grown by 2; empty without any.
    const Rect& hazard_rect() const { return _hazard_rect; }
    // The top pixel of each exposed solid run, by row and then column.
    const std::vector<Point>& surface_points() const { return _surface_points; }
    // The grid version the live texture holds; -1 before setup.
    int shown_version() const { return _version; }
    // Why the shader failed to build; empty when it built.
    const std::string& shader_error() const { return _terrain_shader.error(); }

    // Solid (R), enclosed air (G) and depth below an exposed top (A) of a grid.
    static Image build_static(const TerrainMask& source, bool cavities = true);
    // Water (R) and lava (G) depth codes with their halos, one-way left (B) and right (A) of a grid.
    static Image build_hazards(const TerrainMask& source);
    // The pixels of a static image that are the top of an exposed solid run, by row and then column.
    static std::vector<Point> exposed_surface(const Image& static_image);
    // The pixels holding a water or lava code, grown by 2 and clipped to the image; empty without any.
    static Rect hazard_bounds(const Image& hazards);

private:
    static Texture load_texture(const std::filesystem::path& path, Colour stand_in);
    void for_both_passes(const std::function<void(Shader&)>& change);
    void mark_tile(int column, int row);
    void mark_solid_rows(int first, int last);
    void draw_rects(Canvas& canvas, const Affine& game_transform, const std::vector<FloatRect>& rects,
                    const Shader& shader) const;

    const TerrainMask* _mask = nullptr;
    Rect _hazard_rect;
    std::vector<Point> _surface_points;
    ChangedRows _uploaded;
    // Per tile, row by row: whether anything to paint lies in it or next to it.
    std::vector<bool> _busy_tiles;
    int _tile_columns = 0;
    Image _live_image;
    Texture _live;
    Texture _static;
    Texture _hazards;
    Texture _paper;
    Texture _noise;
    int _version = -1;
    Shader _terrain_shader;
    Shader _surface_shader;
};

}  // namespace foldwick
