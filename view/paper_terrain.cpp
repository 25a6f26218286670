/*
 * Turns a terrain grid into shader textures and draws them as clipped rectangles. The free
 * functions scan the grid and write per-pixel codes into the channels of two images.
 * PaperTerrain::setup builds both images, uploads them beside a copy of the live cells and marks
 * the tiles with something to paint; sync and both draws do nothing before it has run. Afterwards
 * sync refreshes the live copy and adds tiles, so the cave, depth and hazard images keep
 * describing the grid as it was at setup. Both passes end in draw_rects, each with its own shader
 * and rectangles.
 */
#include "view/paper_terrain.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/gfx/canvas.h"
#include "view/paper_theme.h"

namespace foldwick {

namespace {

using Special = TerrainMask::Special;

// Distances to no solid pixel at all count from this far beyond the grid.
constexpr int FAR = 100000;
// Serves both as a plain flag in a channel and as the deepest depth code, so an unexposed run and
// the bottom of a thick exposed one read the same.
constexpr std::uint8_t FULL = 255;

// The bytes, four per pixel, of cell (x, y) in a grid `width` wide.
std::size_t offset(int width, int x, int y) { return (static_cast<std::size_t>(y) * width + x) * 4; }

// The grid's bytes in one block, copied once per image built: rows may be shared between grid copies.
struct GridCells {
    explicit GridCells(const TerrainMask& source)
        : width(source.width()), height(source.height()), bytes(source.bytes()) {}
    int width;
    int height;
    // Byte 0 of a cell is non-zero for solid terrain and byte 3 holds its special code; the scans
    // below read just these two.
    std::vector<std::uint8_t> bytes;
};

// Air that cannot be reached from row 0 or the side columns, four neighbours at a time.
std::vector<bool> reachable_air(const GridCells& source) {
    const int w = source.width;
    const int h = source.height;
    const std::vector<std::uint8_t>& cells = source.bytes;
    std::vector<bool> reached(static_cast<std::size_t>(w) * h, false);
    std::vector<int> queue;
    // Cells are marked when queued, not when taken out, so each enters the queue at most once.
    // Solid cells stay false as well, so a false entry alone does not mean enclosed air.
    const auto visit = [&](int x, int y) {
        const std::size_t index = static_cast<std::size_t>(y) * w + x;
        if (reached[index] || cells[index * 4] != 0) return;
        reached[index] = true;
        queue.push_back(static_cast<int>(index));
    };
    // Apart from its two corner cells the bottom row is no way in, so a pocket open just at the
    // bottom edge counts as unreachable.
    for (int x = 0; x < w; ++x) visit(x, 0);
    for (int y = 1; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    // The queue grows while it is read, so it is walked by index; a push in visit could invalidate
    // iterators.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int x = queue[next] % w;
        const int y = queue[next] / w;
        if (y > 0) visit(x, y - 1);
        if (y < h - 1) visit(x, y + 1);
        if (x > 0) visit(x - 1, y);
        if (x < w - 1) visit(x + 1, y);
    }
    return reached;
}

// Per pixel, the vertical distances to the nearest solid pixel at or above it and at or below it.
void vertical_distances(const GridCells& source, std::vector<int>& above, std::vector<int>& below) {
    const int w = source.width;
    const int h = source.height;
    const std::vector<std::uint8_t>& cells = source.bytes;
    above.assign(static_cast<std::size_t>(w) * h, 0);
    below.assign(above.size(), 0);
    for (int x = 0; x < w; ++x) {
        // A solid pixel is its own nearest one, so both distances are 0 there. If y 5 is the
        // column's one solid pixel, row 7 gets 2 above and row 3 gets 2 below, while row 3 finds
        // nothing above and gets 100003.
        int last = -1;
        for (int y = 0; y < h; ++y) {
            if (cells[offset(w, x, y)] != 0) last = y;
            above[static_cast<std::size_t>(y) * w + x] = last >= 0 ? y - last : y + FAR;
        }
        int next = -1;
        for (int y = h - 1; y >= 0; --y) {
            if (cells[offset(w, x, y)] != 0) next = y;
            below[static_cast<std::size_t>(y) * w + x] = next >= 0 ? next - y : FAR - y;
        }
    }
}

// Solid pixels get R; air pixels with solid terrain near on all four sides get G.
void mark_solid_and_near_walls(const GridCells& source, Image& image) {
    const int w = source.width;
    const int h = source.height;
    const std::vector<std::uint8_t>& cells = source.bytes;
    std::vector<int> above;
    std::vector<int> below;
    vertical_distances(source, above, below);
    // Left distances need a sweep from the left and right distances one from the right, so the
    // first sweep is stored here and the second combines them. The buffer is refilled for each
    // row.
    std::vector<int> left(static_cast<std::size_t>(w));
    std::uint8_t* out = image.bytes().data();
    for (int y = 0; y < h; ++y) {
        int last = -1;
        for (int x = 0; x < w; ++x) {
            if (cells[offset(w, x, y)] != 0) last = x;
            left[x] = last >= 0 ? x - last : x + FAR;
        }
        int next = -1;
        for (int x = w - 1; x >= 0; --x) {
            const std::size_t at = offset(w, x, y);
            if (cells[at] != 0) {
                next = x;
                out[at] = FULL;
                continue;
            }
            const int right = next >= 0 ? next - x : FAR - x;
            const std::size_t cell = static_cast<std::size_t>(y) * w + x;
            // The limits are inclusive: air 120 pixels from both side walls and 60 from ceiling
            // and floor still passes, and one pixel more on one side fails.
            if (left[x] <= PaperTerrain::CAVE_REACH_X && right <= PaperTerrain::CAVE_REACH_X &&
                above[cell] <= PaperTerrain::CAVE_REACH_Y && below[cell] <= PaperTerrain::CAVE_REACH_Y) {
                out[at + 1] = FULL;
            }
        }
    }
}

bool is_liquid(std::uint8_t code) {
    return code == static_cast<std::uint8_t>(Special::WATER) ||
           code == static_cast<std::uint8_t>(Special::LAVA);
}

// Depth below the top of each exposed solid run; runs that are not exposed are deep throughout.
void mark_depths(const GridCells& source, Image& image) {
    const int w = source.width;
    const int h = source.height;
    const std::vector<std::uint8_t>& cells = source.bytes;
    std::uint8_t* out = image.bytes().data();
    for (int x = 0; x < w; ++x) {
        // Starting at FAR treats the space above the grid as open sky, so ground in the first 24
        // rows can still be exposed.
        int gap = FAR;
        int run_start = 0;
        bool exposed = false;
        for (int y = 0; y < h; ++y) {
            const std::size_t at = offset(w, x, y);
            if (cells[at] == 0) {
                // Liquid restarts the count, so the bed of a pool is not exposed. The cap holds
                // the sky value at FAR instead of letting it grow.
                gap = is_liquid(cells[at + 3]) ? 0 : std::min(gap + 1, FAR);
                continue;
            }
            if (y == 0 || cells[offset(w, x, y - 1)] == 0) {
                // Decided once at the top of a run and kept down to its bottom: 23 open pixels
                // above are too few, 24 are enough. The second condition reads the enclosed-air
                // mark of the pixel above, so G must be complete before this function runs.
                exposed = gap >= PaperTerrain::SKY_GAP && (y == 0 || out[offset(w, x, y - 1) + 1] == 0);
                run_start = y;
                gap = 0;
            }
            // The top pixel gets 0, the next 16, the fifteenth below it 240, and from the
            // sixteenth on the cap gives 255.
            out[at + 3] = exposed ? static_cast<std::uint8_t>(std::min((y - run_start) * 16, 255)) : FULL;
        }
    }
}

// The depth codes of one liquid into one channel: rising inside each vertical run, falling in the halo
// above its top.
void mark_liquid(const GridCells& source, Special kind, int channel, Image& image) {
    const int w = source.width;
    const int h = source.height;
    const std::vector<std::uint8_t>& cells = source.bytes;
    const auto code = static_cast<std::uint8_t>(kind);
    std::uint8_t* out = image.bytes().data();
    for (int x = 0; x < w; ++x) {
        // Row where the current run began, or -1 outside one. A different code, the other liquid
        // included, ends the run.
        int top = -1;
        for (int y = 0; y < h; ++y) {
            const std::size_t at = offset(w, x, y);
            if (cells[at + 3] != code) {
                top = -1;
                continue;
            }
            if (top < 0) {
                top = y;
                // The halo falls from 116 one pixel above the surface to 8 at ten pixels, so it
                // stays above 0, the value for no liquid nearby.
                for (int k = 1; k <= PaperTerrain::SURFACE_REACH && y - k >= 0; ++k) {
                    std::uint8_t& halo = out[offset(w, x, y - k) + channel];
                    // The scan goes downwards, so a higher run of the same liquid and its halo are
                    // already written here and must keep their codes.
                    if (halo == 0) {
                        halo = static_cast<std::uint8_t>(PaperTerrain::SURFACE_ZERO -
                                                         PaperTerrain::SURFACE_STEP * k);
                    }
                }
            }
            // The top row gets 140, the next 152, and the eleventh row reaches the cap of 255.
            // Halfway between 140 and the 116 just above lies 128, so linear filtering puts
            // SURFACE_ZERO on the edge between the two pixels.
            out[at + channel] = static_cast<std::uint8_t>(
                std::min(PaperTerrain::SURFACE_ZERO + PaperTerrain::SURFACE_STEP * (y - top + 1), 255));
        }
    }
}

// Rows `first` to `last` of the grid into an image of its size, row by row: rows may be shared between grid
// copies.
void copy_rows(const TerrainMask& source, int first, int last, Image& image) {
    // Both end rows are included. The image must have the grid's width, because this one row size
    // places the rows in both.
    const std::size_t row_bytes = static_cast<std::size_t>(source.width()) * TerrainMask::BYTES_PER_PIXEL;
    for (int y = first; y <= last; ++y) {
        std::memcpy(image.bytes().data() + row_bytes * static_cast<std::size_t>(y), source.row(y), row_bytes);
    }
}

Image grid_image(const TerrainMask& source) {
    Image image(source.width(), source.height());
    copy_rows(source, 0, source.height() - 1, image);
    return image;
}

// Rounds up so that a partly filled tile at the edge gets its place: 16 pixels make 1 tile, 17
// make 2.
int tiles_across(int pixels) { return (pixels + PaperTerrain::TILE - 1) / PaperTerrain::TILE; }

// Only the part of `region` under the canvas' target is drawn: the software rasteriser pays for every
// fragment the shader runs on.
std::optional<FloatRect> shown_part(const Canvas& canvas, const Affine& game_transform, const Rect& region) {
    // Maps target pixels back to grid pixels. All four corners are taken because under a rotation
    // any of them can be the outermost one.
    const Affine to_grid = (canvas.current_transform() * game_transform).inverse();
    const Vec2 size = canvas.target_size();
    const Vec2 corners[] = {to_grid.apply({0, 0}), to_grid.apply({size.x, 0}), to_grid.apply({0, size.y}),
                            to_grid.apply(size)};
    float left = std::numeric_limits<float>::max();
    float top = left;
    // The smallest positive float, min(), would be wrong here when every corner has a negative
    // coordinate.
    float right = std::numeric_limits<float>::lowest();
    float bottom = right;
    for (const Vec2& corner : corners) {
        left = std::min(left, corner.x);
        top = std::min(top, corner.y);
        right = std::max(right, corner.x);
        bottom = std::max(bottom, corner.y);
    }
    // One extra pixel is kept on each side before clamping to the region: a view from x 10.3 to
    // 200.2 becomes 9 to 202.
    const float x0 = std::max(static_cast<float>(region.x), std::floor(left) - 1.0f);
    const float y0 = std::max(static_cast<float>(region.y), std::floor(top) - 1.0f);
    const float x1 = std::min(static_cast<float>(region.x + region.w), std::ceil(right) + 1.0f);
    const float y1 = std::min(static_cast<float>(region.y + region.h), std::ceil(bottom) + 1.0f);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return FloatRect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<FloatRect> intersection(const FloatRect& a, const FloatRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that merely share an edge give nothing, so no empty rectangle gets drawn.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return FloatRect{x0, y0, x1 - x0, y1 - y0};
}

// Alpha carries codes here, and premultiplying would scale the other channels by it: the top pixel
// of an exposed run has R 255 and A 0, and its R would be lost.
constexpr TextureOptions DATA{.linear = true, .mipmaps = false, .repeat = false, .premultiply = false};
constexpr TextureOptions SOFT_DATA{.linear = true, .mipmaps = true, .repeat = false, .premultiply = false};
constexpr TextureOptions PAPER_TILE{.linear = true, .mipmaps = true, .repeat = true};

// The debug_mode of each pass.
constexpr float TERRAIN_LOOK = 0.0f;
constexpr float RAW_CHANNELS = 1.0f;
constexpr float LIQUID_SURFACES = 2.0f;

}  // namespace

PaperTerrain::PaperTerrain(const std::filesystem::path& data_root)
    : _paper(load_texture(data_root / PAPER, Colour{1, 1, 1, 1})),
      _noise(load_texture(data_root / NOISE, Colour{0.5f, 0.5f, 0.5f, 1})) {
    // "view/paper_terrain" is the fragment body view/shaders/paper_terrain.frag.
    const std::filesystem::path name(SHADER);
    const std::string fragment =
        (data_root / name.parent_path() / "shaders" / name.filename()).string() + ".frag";
    // The same source is loaded twice so that each pass holds its own parameters. With debug_mode
    // fixed per shader, the const draw methods have no parameter to switch.
    _terrain_shader = Shader::load(fragment);
    _surface_shader = Shader::load(fragment);
    for_both_passes([this](Shader& shader) {
        shader.set_texture("paper_tex", _paper);
        shader.set_texture("noise_tex", _noise);
        shader.set_real("sim_time", 0.0f);
    });
    _terrain_shader.set_real("debug_mode", TERRAIN_LOOK);
    _surface_shader.set_real("debug_mode", LIQUID_SURFACES);
    // Gives the shaders a full set of colours before a caller chooses another palette.
    set_palette(PaperTheme::data("louka").terrain);
}

Texture PaperTerrain::load_texture(const std::filesystem::path& path, Colour stand_in) {
    // An image that does not load becomes a single pixel, which the repeat option spreads over the
    // whole surface.
    const std::optional<Image> image = Image::load(path.string());
    return Texture(image ? *image : Image(1, 1, stand_in), PAPER_TILE);
}

// Parameters the passes share go through here so that they stay equal in both; debug_mode is the
// one set on each shader by itself.
void PaperTerrain::for_both_passes(const std::function<void(Shader&)>& change) {
    change(_terrain_shader);
    change(_surface_shader);
}

// Each key is used directly as a shader parameter name. A colour left out of the map is not reset,
// so changing themes takes a full palette.
void PaperTerrain::set_palette(const std::map<std::string, Colour, std::less<>>& colors) {
    for (const auto& entry : colors) {
        const Colour& colour = entry.second;
        for_both_passes([&](Shader& shader) { shader.set_vec3(entry.first, colour.r, colour.g, colour.b); });
    }
}

// Replaces everything derived from the previous grid, so it can run again for another one. The two
// images come before the tile marks that read them, the tile table gets its size before mark_tile
// writes to it, and the textures are bound once they have been rebuilt.
void PaperTerrain::setup(const TerrainMask& terrain) {
    _mask = &terrain;
    _uploaded.reset(terrain);
    _live_image = grid_image(terrain);
    _live = Texture(_live_image, SOFT_DATA);
    const Image static_image = build_static(terrain, fill_cavities);
    _static = Texture(static_image, DATA);
    _surface_points = exposed_surface(static_image);
    const Image hazards = build_hazards(terrain);
    _hazard_rect = hazard_bounds(hazards);
    _hazards = Texture(hazards, SOFT_DATA);
    // Remembering the version keeps the next sync from uploading again what was just built.
    _version = terrain.version();
    _tile_columns = tiles_across(terrain.width());
    _busy_tiles.assign(static_cast<std::size_t>(_tile_columns) * tiles_across(terrain.height()), false);
    for (int y = 0; y < terrain.height(); ++y) {
        for (int x = 0; x < terrain.width(); ++x) {
            const std::size_t at = offset(terrain.width(), x, y);
            const bool solid_or_cave = static_image.bytes()[at] != 0 || static_image.bytes()[at + 1] != 0;
            // Halo codes count as liquid, so the tiles above a surface are painted too. One-way
            // markings, held in the other two channels, add no tile by themselves.
            const bool liquid = hazards.bytes()[at] != 0 || hazards.bytes()[at + 1] != 0;
            if (solid_or_cave || liquid) mark_tile(x / TILE, y / TILE);
        }
    }
    const float width = static_cast<float>(terrain.width());
    for_both_passes([&](Shader& shader) {
        shader.set_texture("mask_tex", _live);
        shader.set_texture("mask_soft", _live);
        shader.set_texture("static_tex", _static);
        shader.set_texture("hazard_tex", _hazards);
        shader.set_texture("hazard_soft", _hazards);
        shader.set_vec2("mask_size", {width, static_cast<float>(terrain.height())});
        // The remainder of the width in steps of 6; a grid 1600 wide gives 4.
        shader.set_real("band_offset", std::fmod(width, 6.0f));
    });
}

void PaperTerrain::set_time(float ticks) {
    for_both_passes([ticks](Shader& shader) { shader.set_real("sim_time", ticks); });
}

// The surface shader keeps LIQUID_SURFACES, so its pass looks the same in either mode.
void PaperTerrain::set_debug_mask(bool enabled) {
    _terrain_shader.set_real("debug_mode", enabled ? RAW_CHANNELS : TERRAIN_LOOK);
}

// Equal versions end the call before a row is touched. Otherwise each changed run goes from the
// grid into _live_image and from there to the texture, so the copy has to come before the upload.
void PaperTerrain::sync() {
    if (_mask == nullptr || _mask->version() == _version) return;
    _version = _mask->version();
    for (const ChangedRows::Run& run : _uploaded.take(*_mask)) {
        copy_rows(*_mask, run.first, run.last, _live_image);
        _live.update_rows(_live_image, run.first, run.last);
        mark_solid_rows(run.first, run.last);
    }
}

// Air never turns back into nothing to paint (a carved tunnel shows), so only new solid cells add tiles.
void PaperTerrain::mark_solid_rows(int first, int last) {
    // Whole rows are scanned even if a single cell changed; marking a busy tile again has no
    // effect.
    for (int y = first; y <= last; ++y) {
        const std::uint8_t* cells = _mask->row(y);
        for (int x = 0; x < _mask->width(); ++x) {
            if (cells[static_cast<std::size_t>(x) * TerrainMask::BYTES_PER_PIXEL] != 0)
                mark_tile(x / TILE, y / TILE);
        }
    }
}

// A tile and its eight neighbours: the shader's widest look-up reaches one tile out.
void PaperTerrain::mark_tile(int column, int row) {
    // The row count is derived from the table's size, and the max avoids a division by zero when
    // there are no columns. Solid pixel (40, 5) lies in tile (2, 0) and marks columns 1 to 3 of
    // rows 0 and 1, as far as they exist.
    const int rows = static_cast<int>(_busy_tiles.size()) / std::max(_tile_columns, 1);
    for (int y = std::max(row - 1, 0); y <= std::min(row + 1, rows - 1); ++y) {
        for (int x = std::max(column - 1, 0); x <= std::min(column + 1, _tile_columns - 1); ++x)
            _busy_tiles[static_cast<std::size_t>(y) * _tile_columns + x] = true;
    }
}

// The runs of busy tiles in each tile row, cut to the shown part of the grid.
void PaperTerrain::draw(Canvas& canvas, const Affine& game_transform) const {
    if (_mask == nullptr) return;
    const std::optional<FloatRect> shown =
        shown_part(canvas, game_transform, {0, 0, _mask->width(), _mask->height()});
    if (!shown) return;
    std::vector<FloatRect> rects;
    // The shown part is already clamped to the grid, so its coordinates are not negative and the
    // casts round down.
    const int first_row = static_cast<int>(shown->y) / TILE;
    const int last_row = static_cast<int>(std::ceil(shown->y + shown->h)) / TILE;
    const int first_column = static_cast<int>(shown->x) / TILE;
    // A view reaching the right edge of a grid 320 wide gives 320 / 16 = 20, one past the last
    // column, hence the limit.
    const int last_column =
        std::min(static_cast<int>(std::ceil(shown->x + shown->w)) / TILE, _tile_columns - 1);
    const int rows = static_cast<int>(_busy_tiles.size()) / std::max(_tile_columns, 1);
    for (int row = first_row; row <= std::min(last_row, rows - 1); ++row) {
        for (int column = first_column; column <= last_column; ++column) {
            if (!_busy_tiles[static_cast<std::size_t>(row) * _tile_columns + column]) continue;
            const int start = column;
            // Advances the outer loop's own index, so the search goes on behind this run and
            // neighbouring tiles share one rectangle.
            while (column + 1 <= last_column &&
                   _busy_tiles[static_cast<std::size_t>(row) * _tile_columns + column + 1])
                ++column;
            const FloatRect run{static_cast<float>(start * TILE), static_cast<float>(row * TILE),
                                static_cast<float>((column - start + 1) * TILE), static_cast<float>(TILE)};
            // Columns 3 to 5 make a run at x 48, 48 wide. The cut trims tiles that overhang the
            // grid and drops a last row that just touches the view's edge. Runs do not overlap, so
            // no pixel is painted twice.
            if (const std::optional<FloatRect> part = intersection(run, *shown)) rects.push_back(*part);
        }
    }
    draw_rects(canvas, game_transform, rects, _terrain_shader);
}

void PaperTerrain::SurfacePass::draw(Canvas& canvas, const Affine& game_transform) const {
    const Rect& region = _terrain._hazard_rect;
    // Covers the time before setup, when there is no live texture, and levels without liquid,
    // whose rectangle is empty.
    if (!_terrain._live.is_valid() || region.w <= 0 || region.h <= 0) return;
    const std::optional<FloatRect> shown = shown_part(canvas, game_transform, region);
    if (shown) _terrain.draw_rects(canvas, game_transform, {*shown}, _terrain._surface_shader);
}

void PaperTerrain::draw_rects(Canvas& canvas, const Affine& game_transform,
                              const std::vector<FloatRect>& rects, const Shader& shader) const {
    if (!shader.is_valid() || rects.empty()) return;
    canvas.push();
    canvas.transform(game_transform);
    canvas.set_shader(&shader);
    // Under game_transform one unit is one grid pixel, so the same rectangle serves as source and
    // destination.
    for (const FloatRect& rect : rects) canvas.draw_texture(_live, rect, rect);
    canvas.set_shader(nullptr);
    canvas.pop();
}

// Air becomes enclosed by either of two rules: walls near on all four sides, or, with `cavities`,
// no open path from the top or sides. The second also catches caves too large for the first.
Image PaperTerrain::build_static(const TerrainMask& source, bool cavities) {
    const GridCells grid(source);
    Image image(grid.width, grid.height);
    mark_solid_and_near_walls(grid, image);
    if (cavities) {
        const std::vector<bool> reached = reachable_air(grid);
        std::uint8_t* out = image.bytes().data();
        for (std::size_t cell = 0; cell < reached.size(); ++cell) {
            // Solid cells are unreached as well, so they have to be excluded here.
            if (grid.bytes[cell * 4] == 0 && !reached[cell]) out[cell * 4 + 1] = FULL;
        }
    }
    // Has to come last, because it reads the G marks of both rules to decide which runs are
    // exposed.
    mark_depths(grid, image);
    return image;
}

Image PaperTerrain::build_hazards(const TerrainMask& source) {
    const GridCells grid(source);
    Image image(grid.width, grid.height);
    mark_liquid(grid, Special::WATER, 0, image);
    mark_liquid(grid, Special::LAVA, 1, image);
    const std::vector<std::uint8_t>& cells = grid.bytes;
    std::uint8_t* out = image.bytes().data();
    // A cell holds one code, so it gets at most one of the two markings. Right goes into alpha,
    // which leaves alpha at 0 for most other content.
    for (std::size_t at = 0; at < cells.size(); at += 4) {
        const std::uint8_t code = cells[at + 3];
        if (code == static_cast<std::uint8_t>(Special::ONE_WAY_LEFT)) out[at + 2] = FULL;
        if (code == static_cast<std::uint8_t>(Special::ONE_WAY_RIGHT)) out[at + 3] = FULL;
    }
    return image;
}

std::vector<Point> PaperTerrain::exposed_surface(const Image& static_image) {
    std::vector<Point> points;
    const std::uint8_t* cells = static_image.bytes().data();
    for (int y = 0; y < static_image.height(); ++y) {
        for (int x = 0; x < static_image.width(); ++x) {
            const std::size_t at = offset(static_image.width(), x, y);
            // Depth 0 alone is not enough, since air has it too; the R check leaves the first
            // pixel of each exposed run. The pixel below it already has 16.
            if (cells[at] == FULL && cells[at + 3] == 0) points.push_back({x, y});
        }
    }
    return points;
}

Rect PaperTerrain::hazard_bounds(const Image& hazards) {
    // Starts inside out, so the first pixel found sets all four sides and an untouched `right`
    // tells that there was none.
    int left = hazards.width();
    int top = hazards.height();
    int right = -1;
    int bottom = -1;
    const std::uint8_t* cells = hazards.bytes().data();
    for (int y = 0; y < hazards.height(); ++y) {
        for (int x = 0; x < hazards.width(); ++x) {
            const std::size_t at = offset(hazards.width(), x, y);
            if (cells[at] == 0 && cells[at + 1] == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    left = std::max(left - 2, 0);
    top = std::max(top - 2, 0);
    right = std::min(right + 2, hazards.width() - 1);
    bottom = std::min(bottom + 2, hazards.height() - 1);
    // The sides are inclusive, hence the + 1. Codes from x 1 to 50 in an image 320 wide grow to 0
    // to 52, a width of 53.
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace foldwick
