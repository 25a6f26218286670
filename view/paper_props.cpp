/*
 * Draws the level's fixed props (plants, traps, hatches and exits) over a simulation that it only
 * reads. The constructor loads the prop data and images, `set_theme` swaps the plant pictures, and
 * `setup` binds a level and works out the hatch supports and plant spots once. After that `draw`
 * keeps no animation state: each pose is computed from the tick count and the simulation's trap
 * times, so the same moment gives the same picture. The simulation is held by pointer and must
 * outlive its use here.
 */
#include "view/paper_props.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "level_tools/whole_file.h"
#include "platform/core/packaged_data.h"
#include "platform/gfx/canvas.h"
#include "sim/level_sim.h"
#include "sim/sim_const.h"

namespace foldwick {

namespace {

// Doors open over these ticks, ending before the first release.
constexpr double DOOR_OPEN_TICKS = 10.0;
// The doors are therefore fully open 4 ticks before `HATCH_OPEN_TICKS`.
constexpr double DOOR_START = SimConst::HATCH_OPEN_TICKS - 14.0;
constexpr double DOOR_SWING = 1.35;
constexpr float LADDER_TILT = -0.12f;
constexpr float LADDER_DROP = 0.4f;
// Plants keep away from hatches and exits, and from each other.
constexpr int CLEAR_X = 18;
constexpr int CLEAR_Y = 30;
constexpr int PLANT_GAP = 24;
// A plant needs this much open air above its root.
constexpr int PLANT_HEADROOM = 12;
constexpr int CHEW_TICKS = 14;

// Eases in and out between 0 and 1 with no slope at either end. It does not clamp, so callers
// must: an input of 2 would give -4.
double smoothstep(double x) { return x * x * (3.0 - 2.0 * x); }

Vec2 vec_of(Point point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }

// `scale` is image pixels per logic pixel: an image 80 pixels wide at scale 4 covers 20.
Vec2 size_of(const Texture& texture, float scale) {
    return {texture.width() / scale, texture.height() / scale};
}

// A texture that failed to load has no size and draws nothing (an empty texture would draw white).
void draw_image(Canvas& canvas, const Texture& texture, Vec2 top_left, float scale) {
    if (texture.width() == 0) return;
    const Vec2 size = size_of(texture, scale);
    canvas.draw_texture(texture, FloatRect{top_left.x, top_left.y, size.x, size.y});
}

// Copies of the image one under another from `top` over `length`; the last shows only its top part.
void tile_down(Canvas& canvas, const Texture& texture, Vec2 top, float length, float scale) {
    // This also keeps the loop finite, since a texture without height would never advance
    // `covered`.
    if (texture.width() == 0) return;
    const Vec2 size = size_of(texture, scale);
    // With tiles 20 high and a length of 50, copies start at 0, 20 and 40 and the last is cut to
    // 10. The small tolerance avoids an extra sliver from rounding.
    for (float covered = 0.0f; covered < length - 0.01f; covered += size.y) {
        const float height = std::min(size.y, length - covered);
        canvas.draw_texture(texture, FloatRect{top.x, top.y + covered, size.x, height},
                            FloatRect{0.0f, 0.0f, static_cast<float>(texture.width()), height * scale});
    }
}

}  // namespace

PaperProps::PaperProps() : PaperProps(PackagedData::root()) {}

// Failures do not stop the construction: they are noted in `_error`, and the remaining images are
// still loaded. The data must be parsed before `set_theme`, which reads the plant list from it.
PaperProps::PaperProps(const std::filesystem::path& data_root) : _root(data_root) {
    const std::optional<std::string> text = WholeFile::read(_root / DATA_PATH);
    if (!text) {
        _error = (_root / DATA_PATH).string() + ": cannot be read";
    } else {
        _data = PaperPropsData::parse(*text, _error);
    }
    const std::filesystem::path images = _root / IMAGE_DIR;
    _hatch = load(images / HATCH);
    _hatch_door = load(images / HATCH_DOOR);
    _hatch_post = load(images / HATCH_POST);
    _hatch_ladder = load(images / HATCH_LADDER);
    _exit = load(images / EXIT);
    _exit_flag = load(images / EXIT_FLAG);
    _trap_base = load(images / TRAP_BASE);
    _trap_lobe = load(images / TRAP_LOBE);
    set_theme("");
}

Texture PaperProps::load(const std::filesystem::path& path) {
    const std::optional<Image> image = Image::load(path.string());
    if (!image) {
        // Keeps the first problem, as later ones would hide it.
        if (_error.empty()) _error = path.string() + ": cannot be read";
        return Texture();
    }
    return Texture(*image, {.linear = true, .mipmaps = true, .repeat = false});
}

void PaperProps::set_theme(const std::string& theme) {
    _plant_images.clear();
    for (const PaperPropsData::Plant& plant : _data.plants_of(theme)) {
        _plant_images.push_back({load(_root / ART_DIR / plant.texture), plant.anchor});
    }
    // The plant numbers follow the number of images.
    if (_sim != nullptr)
        _plants = place_plants(_sim->spec(), _sim->mask(), static_cast<int>(_plant_images.size()));
}

// Supports are stored in hatch order, because `draw_hatch` looks them up by hatch index. They are
// measured only here, so terrain that changes later does not alter their length.
void PaperProps::setup(const LevelSim& level_sim) {
    _sim = &level_sim;
    _supports.clear();
    for (const Point& hatch : level_sim.spec().hatches)
        _supports.push_back(support_length(level_sim.mask(), hatch));
    _plants = place_plants(level_sim.spec(), level_sim.mask(), static_cast<int>(_plant_images.size()));
}

// Looks down the column 10 pixels left of the hatch. For a hatch at y 40 with the first solid
// pixel at 65 the result is 25, if `MAX_SUPPORT` allows it; without ground the search ends at the
// grid's bottom.
int PaperProps::support_length(const TerrainMask& grid, Point hatch) {
    int ground = hatch.y + 2;
    while (ground < grid.height() && !grid.is_solid(hatch.x - 10, ground)) ++ground;
    return std::min(ground - hatch.y, MAX_SUPPORT);
}

// Finds the topmost solid row from row 1 down, or -1 where no plant can stand: when water or lava
// comes first, the headroom is missing or the column is empty.
int PaperProps::surface_of(const TerrainMask& grid, int x) {
    for (int y = 1; y < grid.height(); ++y) {
        const TerrainMask::Special special = grid.special_at(x, y);
        if (special == TerrainMask::Special::WATER || special == TerrainMask::Special::LAVA) return -1;
        if (!grid.is_solid(x, y)) continue;
        // Must come before the headroom loop, which would otherwise start at a negative row.
        if (y < PLANT_HEADROOM) return -1;
        for (int above = y - PLANT_HEADROOM; above <= y - 2; ++above) {
            if (grid.is_solid(x, above)) return -1;
        }
        return y;
    }
    return -1;
}

// Uses no random numbers, so the same level, mask and image count give the same plants. Columns
// are taken from left to right, and the gap is counted from the last plant placed, not from the
// last column tried.
std::vector<PaperProps::Plant> PaperProps::place_plants(const LevelSpec& spec, const TerrainMask& grid,
                                                        int image_count) {
    std::vector<Plant> plants;
    if (image_count <= 0) return plants;
    std::vector<Point> keep_clear = spec.hatches;
    keep_clear.insert(keep_clear.end(), spec.exits.begin(), spec.exits.end());
    const auto is_near_prop = [&](int x, int y) {
        return std::any_of(keep_clear.begin(), keep_clear.end(), [&](const Point& prop) {
            return std::abs(prop.x - x) < CLEAR_X && std::abs(prop.y - y) < CLEAR_Y;
        });
    };
    const auto is_level_with = [&](int x, int y) {
        const int surface = surface_of(grid, x);
        return surface >= 0 && std::abs(surface - y) <= 1;
    };
    // Far enough left for the first column to pass the gap test.
    int last = -100;
    for (int x = 6; x <= grid.width() - 7; ++x) {
        // The hash scatters the candidates, letting 10 of every 97 columns through. Column 6 gives
        // 94 and is skipped; column 14 gives 8 and is the first to pass. The 64-bit product cannot
        // overflow for wide grids.
        if (x - last < PLANT_GAP || (static_cast<std::int64_t>(x) * 7919 + 13) % 97 > 9) continue;
        const int y = surface_of(grid, x);
        // The ground 3 pixels to either side must be within one pixel of the same height, which
        // rules out steps and steep slopes.
        if (y < 0 || !is_level_with(x - 3, y) || !is_level_with(x + 3, y) || is_near_prop(x, y)) continue;
        // At x 14 and y 50 with three images this is 484 % 3, picture 1.
        plants.push_back({x, y, (x * 31 + y) % image_count});
        last = x;
    }
    return plants;
}

// Adding `alpha` moves the props smoothly between ticks; `stepped` holds them on whole ticks.
double PaperProps::now() const {
    const double ticks = _sim != nullptr ? _sim->tick_count() : 0.0;
    return stepped ? ticks : ticks + alpha;
}

// Gives 0 up to `DOOR_START`, 0.5 five ticks later and 1 from ten ticks on.
double PaperProps::door_opening(double now) {
    return smoothstep(std::clamp((now - DOOR_START) / DOOR_OPEN_TICKS, 0.0, 1.0));
}

double PaperProps::trap_opening(int index, double now) const {
    const bool is_known =
        _sim != nullptr && index >= 0 && index < static_cast<int>(_sim->trap_fired().size());
    // An unknown trap is treated as one that has not fired, so it rests open.
    return is_known ? jaw_angle(index, now, _sim->trap_fired()[index], _sim->trap_ready()[index])
                    : jaw_angle(index, now, -1, 0);
}

// The angle of one lobe, 0 being closed. A trap at rest sways about `TRAP_OPEN`, shifted by its
// index so that neighbours are out of step; a fired one snaps shut, chews and opens again by
// `ready`.
double PaperProps::jaw_angle(int index, double now, int fired, int ready) {
    const double sway = std::sin(0.21 * now + 1.3 * index) * 0.05;
    if (fired < 0 || now >= ready) return TRAP_OPEN + sway;
    const double since = now - fired;
    // Already half shut on the tick it fires and fully shut one tick later.
    const double snap = std::clamp((since + 1.0) / 2.0, 0.0, 1.0);
    const double reopen =
        smoothstep(std::clamp((now - (ready - TRAP_REOPEN_TICKS)) / TRAP_REOPEN_TICKS, 0.0, 1.0));
    // Negative halves of the wave are cut off, so chewing only parts the lobes and never pushes
    // them past closed.
    const double chew = since < CHEW_TICKS ? 0.06 * std::max(std::sin(1.6 * since), 0.0) : 0.0;
    // The weights sum to at most 1, so even if snapping and reopening overlap the jaw stays within
    // `TRAP_OPEN` plus the chew.
    return TRAP_OPEN * (1.0 - snap) * (1.0 - reopen) + TRAP_OPEN * reopen + chew;
}

// Checked at each drawing against the current mask, so a plant disappears once the ground beside
// its root is gone or its stem is buried, without being placed anew.
bool PaperProps::is_plant_shown(const Plant& plant, const TerrainMask& grid) {
    return grid.is_solid(plant.x - 1, plant.y) && grid.is_solid(plant.x + 1, plant.y) &&
           !grid.is_solid(plant.x, plant.y - 2);
}

void PaperProps::draw(Canvas& canvas, const Affine& game_transform) const {
    if (_sim == nullptr) return;
    // Read once, so that all props show the same moment.
    const double time = now();
    canvas.push();
    canvas.transform(game_transform);
    for (const Plant& plant : _plants) draw_plant(canvas, plant, time);
    for (std::size_t i = 0; i < _sim->spec().traps.size(); ++i) draw_trap(canvas, static_cast<int>(i), time);
    for (std::size_t i = 0; i < _sim->spec().hatches.size(); ++i)
        draw_hatch(canvas, static_cast<int>(i), time);
    for (const Point& exit : _sim->spec().exits) draw_exit(canvas, vec_of(exit), time);
    canvas.pop();
}

void PaperProps::draw_plant(Canvas& canvas, const Plant& plant, double time) const {
    if (!is_plant_shown(plant, _sim->mask()) || plant.number >= static_cast<int>(_plant_images.size()))
        return;
    const double sway =
        std::sin(0.21 * time + 0.37 * plant.x) * 0.07 + std::sin(0.53 * time + plant.x) * 0.02;
    // Plants have their root at the origin after the translation, so they swing about it. They are
    // sized by the hatch's scale, and changing that resizes them too.
    const LoadedPlant& image = _plant_images[plant.number];
    canvas.push();
    canvas.translate({plant.x + 0.5f, static_cast<float>(plant.y)});
    canvas.rotate(static_cast<float>(sway));
    draw_image(canvas, image.texture, image.anchor * -1.0f, _data.hatch.scale);
    canvas.pop();
}

void PaperProps::draw_trap(Canvas& canvas, int index, double time) const {
    const PaperPropsData::Trap& trap = _data.trap;
    const Vec2 at = vec_of(_sim->spec().traps[index].at) + Vec2{0.5f, 0.0f};
    draw_image(canvas, _trap_base, at - trap.anchor, trap.scale);
    const float angle = static_cast<float>(trap_opening(index, time));
    // One lobe picture serves both sides. The mirroring is applied inside the rotation, so both
    // lobes turn about the shared hinge by equal and opposite angles.
    for (const float side : {1.0f, -1.0f}) {
        canvas.push();
        canvas.translate(at + trap.hinge);
        canvas.rotate(angle * side);
        canvas.scale({side, 1.0f});
        draw_image(canvas, _trap_lobe, trap.lobe_pivot * -1.0f, trap.scale);
        canvas.pop();
    }
}

void PaperProps::draw_hatch(Canvas& canvas, int index, double time) const {
    const PaperPropsData::Hatch& hatch = _data.hatch;
    const Vec2 at = vec_of(_sim->spec().hatches[index]);
    const auto support = static_cast<float>(_supports[index]);
    // Subtracting `post.y` makes posts that start at different heights all end at the same ground
    // line.
    for (const Vec2& post : hatch.posts)
        tile_down(canvas, _hatch_post, at + post, support - post.y, hatch.scale);
    canvas.push();
    canvas.translate(at + Vec2{hatch.ladder_x, LADDER_DROP});
    canvas.rotate(LADDER_TILT);
    tile_down(canvas, _hatch_ladder, {0.0f, 0.0f}, support, hatch.scale);
    canvas.pop();
    // Drawn after the posts and ladder to cover their upper ends.
    draw_image(canvas, _hatch, at - hatch.anchor, hatch.scale);
    // The doors bypass `draw_image`, so the check for a missing picture has to be made here.
    if (_hatch_door.width() == 0) return;
    const float angle = static_cast<float>(door_opening(time) * DOOR_SWING);
    const float door_height = _hatch_door.height() / hatch.scale;
    for (const float side : {-1.0f, 1.0f}) {
        canvas.push();
        // The hinges are one door width to either side of the hatch point, so the closed doors
        // meet in the middle.
        canvas.translate(at + Vec2{DOOR_WIDTH * side, 0.0f});
        canvas.rotate(-angle * side);
        // The left door lies right of its hinge, the right door left of its own.
        const float left = side < 0.0f ? 0.0f : -DOOR_WIDTH;
        canvas.draw_texture(_hatch_door, FloatRect{left, 0.0f, DOOR_WIDTH, door_height});
        canvas.pop();
    }
}

void PaperProps::draw_exit(Canvas& canvas, Vec2 at, double time) const {
    const PaperPropsData::Exit& exit = _data.exit;
    const float glow = static_cast<float>(0.18 + 0.06 * std::sin(0.35 * time));
    // Two half ellipses above the exit point, half as tall again as their radius. They overlap,
    // which makes the inner part brighter; `glow` itself pulses between 0.12 and 0.24.
    for (const auto& [radius, strength] : {std::pair{10.0f, 0.5f}, std::pair{6.5f, 1.0f}}) {
        std::vector<Vec2> points;
        for (int k = 0; k <= 16; ++k) {
            const float angle = std::numbers::pi_v<float> + k * std::numbers::pi_v<float> / 16.0f;
            points.push_back(at + Vec2{0.5f + radius * std::cos(angle), 1.5f * radius * std::sin(angle)});
        }
        canvas.fill_polygon(points, GLOW.with_alpha(glow * strength));
    }
    draw_image(canvas, _exit, at - exit.anchor, exit.scale);
    const float wave = static_cast<float>(std::sin(0.45 * time));
    const Vec2 origin = at + exit.pole_top;
    canvas.push();
    // The flag's width varies between 0.84 and 1 while it shears slightly, and the translation
    // keeps its top left corner on the pole's top.
    canvas.transform(Affine(0.92f + 0.08f * wave, 0.05f * wave, 0.0f, 1.0f, origin.x, origin.y));
    draw_image(canvas, _exit_flag, {0.0f, 0.0f}, exit.scale);
    canvas.pop();
}

}  // namespace foldwick
