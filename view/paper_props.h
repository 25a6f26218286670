#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/affine.h"
#include "platform/gfx/colour.h"
#include "platform/gfx/texture.h"
#include "sim/level_spec.h"
#include "sim/terrain_mask.h"
#include "view/paper_props_data.h"

namespace foldwick {

class Canvas;
class LevelSim;

// The level's fixed objects on the paper game plane, between the grass and the mimbles: the hatches
// on their posts and ladder with doors that swing open before the first release, the exits with a
// pulsing glow and a waving flag, the traps whose jaws snap shut on a victim, chew and reopen, and
// plants along the open ground. Reads the simulation (its spec, trap records, tick and grid), which
// must outlive the props or be replaced through setup; never changes it. Positions are logic pixels.
// Images load at construction; they need a current GL context to draw.
class PaperProps {
public:
    // The props file, relative to the packaged data folder.
    static constexpr const char* DATA_PATH = "assets/origami/props/props.json";
    // The folder of the prop images, relative to the packaged data folder.
    static constexpr const char* IMAGE_DIR = "assets/origami/props/";
    // The folder plant textures are named relative to.
    static constexpr const char* ART_DIR = "assets/origami/";
    static constexpr const char* HATCH = "hatch.png";
    static constexpr const char* HATCH_DOOR = "hatch_door.png";
    static constexpr const char* HATCH_POST = "hatch_post.png";
    static constexpr const char* HATCH_LADDER = "hatch_ladder.png";
    static constexpr const char* EXIT = "exit.png";
    static constexpr const char* EXIT_FLAG = "exit_flag.png";
    static constexpr const char* TRAP_BASE = "trap_base.png";
    static constexpr const char* TRAP_LOBE = "trap_lobe.png";
    // The angle (radians) of an open trap jaw.
    static constexpr double TRAP_OPEN = 0.72;
    // Ticks a trap takes to reopen before it is ready again.
    static constexpr double TRAP_REOPEN_TICKS = 8.0;
    // The exit's glow.
    static constexpr Colour GLOW{1.0f, 0.86f, 0.5f, 1.0f};
    // Hatch supports reach at most this far down.
    static constexpr int MAX_SUPPORT = 80;
    // Width of one hatch door.
    static constexpr float DOOR_WIDTH = 5.5f;

    // A plant on the ground: its root column and row and its image number.
    struct Plant {
        int x = 0;
        int y = 0;
        int number = 0;
        bool operator==(const Plant&) const = default;
    };

    // Fraction of the current tick already elapsed, 0 to 1; set every frame.
    float alpha = 1.0f;
    // Stop motion: everything moves only at whole ticks.
    bool stepped = true;

    // Reads the props file below `data_root` and loads the images with the default plants.
    explicit PaperProps(const std::filesystem::path& data_root);
    // The same from the packaged data folder.
    PaperProps();

    // Shows a (new) simulation: measures the hatch supports and places the plants.
    void setup(const LevelSim& level_sim);
    // Shows the plants of a scenery theme (the default ones for a theme the file does not list).
    void set_theme(const std::string& theme);
    // Draws plants, traps, hatches and exits under `game_transform` (logic pixels to the target's).
    void draw(Canvas& canvas, const Affine& game_transform) const;

    // The presentation time in ticks: the tick, plus `alpha` unless stepped.
    double now() const;
    // The angle of trap number `index`'s jaws at time `now`: 0 shut, about TRAP_OPEN open.
    double trap_opening(int index, double now) const;
    // The same for a trap that last fired at tick `fired` (-1 for never) and is ready again at `ready`.
    static double jaw_angle(int index, double now, int fired, int ready);
    // The opening of the hatch doors at time `now`, from 0 shut to 1 fully open.
    static double door_opening(double now);
    // How far the posts and ladder of a hatch reach down to the ground, at most MAX_SUPPORT.
    static int support_length(const TerrainMask& grid, Point hatch);
    // The row a plant of column `x` would stand on, or -1 when the column has none.
    static int surface_of(const TerrainMask& grid, int x);
    // The plants along the open ground of a level, numbered among `image_count` images.
    static std::vector<Plant> place_plants(const LevelSpec& spec, const TerrainMask& grid, int image_count);
    // Whether the plant still stands on its ground with nothing built over it.
    static bool is_plant_shown(const Plant& plant, const TerrainMask& grid);

    // The parsed props file.
    const PaperPropsData& data() const { return _data; }
    // Why the props file or an image could not be read; empty when all loaded.
    const std::string& error() const { return _error; }
    // The plants placed at setup, left to right.
    const std::vector<Plant>& plants() const { return _plants; }
    // The support length of each hatch, in hatch order.
    const std::vector<int>& supports() const { return _supports; }

private:
    // A plant image of the current theme and the point of it placed on the root.
    struct LoadedPlant {
        Texture texture;
        Vec2 anchor;
    };

    std::filesystem::path _root;
    std::string _error;
    PaperPropsData _data;
    const LevelSim* _sim = nullptr;
    std::vector<Plant> _plants;
    std::vector<int> _supports;
    std::vector<LoadedPlant> _plant_images;
    Texture _hatch;
    Texture _hatch_door;
    Texture _hatch_post;
    Texture _hatch_ladder;
    Texture _exit;
    Texture _exit_flag;
    Texture _trap_base;
    Texture _trap_lobe;

    Texture load(const std::filesystem::path& path);
    void draw_plant(Canvas& canvas, const Plant& plant, double time) const;
    void draw_trap(Canvas& canvas, int index, double time) const;
    void draw_hatch(Canvas& canvas, int index, double time) const;
    void draw_exit(Canvas& canvas, Vec2 at, double time) const;
};

}  // namespace foldwick
