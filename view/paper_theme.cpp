/*
 * Keeps a fixed table of named themes, with their colours, light and weather, and answers look-ups
 * into it. One function per theme builds its record, and the table is filled from them during
 * static initialisation, so look-ups must not run in the initialisers of globals elsewhere. A
 * name, a chapter number or a mission's scenery leads to a theme, and whatever matches nothing
 * ends at the first entry of BY_CHAPTER. The lightning brightness is separate: it depends on the
 * time alone, not on a theme.
 */
#include "view/paper_theme.h"

#include <cmath>
#include <cstdint>

namespace foldwick {

namespace {

// Takes 0xRRGGBB; each cast keeps the low 8 bits of the shifted value, so 0x8fc3d6 gives 143, 195
// and 214.
constexpr Colour hex(std::uint32_t rgb) {
    return Colour::from_rgba8(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                              static_cast<std::uint8_t>(rgb));
}

using Palette = std::map<std::string, Colour, std::less<>>;

// The terrain colours in the order TERRA, TERRA_DARK, OCHRE, OCHRE_LIGHT, SAND, TUNNEL, TUNNEL_DARK, CAVE,
// GRASS_TOP, GRASS, GRASS_LIT, GRASS_DARK.
Palette palette(const std::array<Colour, 12>& colours) {
    // Position is the sole link between a colour and its name, so swapping two colours in a theme
    // compiles and silently repaints the terrain. PaperTerrain::set_palette passes these names to
    // the shader as they are.
    static constexpr std::array<const char*, 12> NAMES = {
        "TERRA",       "TERRA_DARK", "OCHRE",     "OCHRE_LIGHT", "SAND",      "TUNNEL",
        "TUNNEL_DARK", "CAVE",       "GRASS_TOP", "GRASS",       "GRASS_LIT", "GRASS_DARK"};
    Palette result;
    for (std::size_t index = 0; index < NAMES.size(); ++index) result.emplace(NAMES[index], colours[index]);
    return result;
}

// Terrain colours appear again in other fields, in all five themes: `grass` starts with GRASS,
// GRASS_LIT and GRASS_DARK, `grass_light` is GRASS_TOP, and `scraps` lists TERRA, OCHRE,
// OCHRE_LIGHT, SAND and TUNNEL. Retinting one means editing both places. Here the terrain is
// written as fractions: 0.745, 0.318, 0.192 is 0xbe5131, the first scrap.
PaperTheme::Record louka() {
    return {
        .dir = "",
        .sky = {hex(0x8fc3d6), hex(0xb4d3d8), hex(0xe6e4d2)},
        .caves = true,
        .terrain = palette(
            {Colour{0.745f, 0.318f, 0.192f}, Colour{0.624f, 0.278f, 0.176f}, Colour{0.796f, 0.475f, 0.212f},
             Colour{0.894f, 0.565f, 0.247f}, Colour{0.878f, 0.667f, 0.376f}, Colour{0.863f, 0.682f, 0.451f},
             Colour{0.639f, 0.396f, 0.2f}, Colour{0.42f, 0.235f, 0.165f}, Colour{0.847f, 0.812f, 0.494f},
             Colour{0.604f, 0.604f, 0.306f}, Colour{0.71f, 0.706f, 0.369f}, Colour{0.486f, 0.51f, 0.251f}}),
        .grass = {hex(0x9a9a4e), hex(0xb5b45e), hex(0x7c8240), hex(0x9aa456)},
        .grass_light = hex(0xd8cf7e),
        .light = {Colour{1.0f, 0.82f, 0.52f}, 0.085f, 0.03f},
        .lightning = false,
        .weather = "petals",
        .weather_colors = {hex(0xb5b45e), hex(0xe4903f), hex(0xf1e9da), hex(0x9aa456)},
        .scraps = {hex(0xbe5131), hex(0xcb7936), hex(0xe4903f), hex(0xe0aa60), hex(0xdcae73)},
    };
}

PaperTheme::Record les() {
    return {
        .dir = "les",
        .sky = {hex(0x9cc0c8), hex(0xc0d4d0), hex(0xe4e3d2)},
        .caves = true,
        .terrain = palette({hex(0x8f5a3a), hex(0x734631), hex(0xa87545), hex(0xc08d55), hex(0xc3a678),
                            hex(0xd0ad7d), hex(0x8e6640), hex(0x3f2a1f), hex(0xb4bd78), hex(0x6f8a44),
                            hex(0x88a253), hex(0x556b35)}),
        .grass = {hex(0x6f8a44), hex(0x88a253), hex(0x556b35), hex(0x7e9a4c)},
        .grass_light = hex(0xb4bd78),
        .light = {Colour{0.92f, 0.96f, 0.85f}, 0.07f, 0.05f},
        .lightning = false,
        .weather = "petals",
        .weather_colors = {hex(0x7e9a4c), hex(0xa1492b), hex(0xc08d55), hex(0x556b35)},
        .scraps = {hex(0x8f5a3a), hex(0xa87545), hex(0xc08d55), hex(0xc3a678), hex(0xd0ad7d)},
    };
}

PaperTheme::Record sopka() {
    return {
        .dir = "sopka",
        .sky = {hex(0x5f5f8c), hex(0xd4917a), hex(0xf3c58a)},
        .caves = true,
        .terrain = palette({hex(0x7e3a2c), hex(0x5e2a22), hex(0x9c5636), hex(0xc06a3a), hex(0xa8826a),
                            hex(0xb98b66), hex(0x6e412d), hex(0x2a1714), hex(0xc7a866), hex(0x8a7a40),
                            hex(0xa39046), hex(0x6a5b2e)}),
        .grass = {hex(0x8a7a40), hex(0xa39046), hex(0x6a5b2e), hex(0x96833f)},
        .grass_light = hex(0xc7a866),
        .light = {Colour{1.0f, 0.62f, 0.38f}, 0.13f, 0.015f},
        .lightning = false,
        .weather = "embers",
        .weather_colors = {hex(0xf8c063), hex(0xe4903f), hex(0xf26a3a), hex(0xfbe2a0)},
        .scraps = {hex(0x7e3a2c), hex(0x9c5636), hex(0xc06a3a), hex(0xa8826a), hex(0xb98b66)},
    };
}

// The one theme with lightning on, and with two weather colours where the others have four.
PaperTheme::Record bourka() {
    return {
        .dir = "bourka",
        .sky = {hex(0x4c5b69), hex(0x7a8994), hex(0xb5bdb9)},
        .caves = true,
        .terrain = palette({hex(0x8c5c4a), hex(0x6c4639), hex(0x9d7656), hex(0xb28f6c), hex(0xb6a284),
                            hex(0xc3aa8a), hex(0x7a6250), hex(0x2c2729), hex(0xa7b48e), hex(0x627b5c),
                            hex(0x7b9472), hex(0x4b5f49)}),
        .grass = {hex(0x627b5c), hex(0x7b9472), hex(0x4b5f49), hex(0x6c866a)},
        .grass_light = hex(0xa7b48e),
        .light = {Colour{0.78f, 0.86f, 1.0f}, 0.04f, 0.0f},
        .lightning = true,
        .weather = "rain",
        .weather_colors = {hex(0xeef4f7), hex(0xd3e0e8)},
        .scraps = {hex(0x8c5c4a), hex(0x9d7656), hex(0xb28f6c), hex(0xb6a284), hex(0xc3aa8a)},
    };
}

// The one theme with `caves` off.
PaperTheme::Record podzemi() {
    return {
        .dir = "podzemi",
        .sky = {hex(0x2c252b), hex(0x3a3340), hex(0x4d423f)},
        .caves = false,
        .terrain = palette({hex(0x7a5e50), hex(0x5e473d), hex(0x8f6b4f), hex(0xa8805c), hex(0xa89580),
                            hex(0xb49a7e), hex(0x6e5444), hex(0x241c1f), hex(0x8fae8a), hex(0x4f7466),
                            hex(0x638a78), hex(0x3d5c52)}),
        .grass = {hex(0x4f7466), hex(0x638a78), hex(0x3d5c52), hex(0x587e6d)},
        .grass_light = hex(0x8fae8a),
        .light = {Colour{1.0f, 0.8f, 0.55f}, 0.1f, 0.0f},
        .lightning = false,
        .weather = "motes",
        .weather_colors = {hex(0x8fe6da), hex(0xc7b2f0), hex(0xf6cd72), hex(0x7fd3c8)},
        .scraps = {hex(0x7a5e50), hex(0x8f6b4f), hex(0xa8805c), hex(0xa89580), hex(0xb49a7e)},
    };
}

// A flash every 290 ticks, the first at tick 193, and a weaker one 7 ticks after each.
constexpr double LIGHTNING_PERIOD = 290.0;
// Moves the start of the cycle: 193 + 97 = 290, which wraps to 0, so tick 193 begins a flash,
// while tick 0 falls at 97, in the dark part.
constexpr double LIGHTNING_SHIFT = 97.0;

}  // namespace

// The transparent comparator std::less<> lets a string_view be looked up without building a string
// first.
const std::map<std::string, PaperTheme::Record, std::less<>> PaperTheme::THEMES = {
    {"louka", louka()}, {"les", les()}, {"sopka", sopka()}, {"bourka", bourka()}, {"podzemi", podzemi()},
};

bool PaperTheme::is_theme(std::string_view name) { return THEMES.contains(name); }

// Chapters count from 0. The range is checked before the cast, which would turn a negative number
// into a huge index.
std::string PaperTheme::for_chapter(int chapter) {
    if (chapter < 0 || chapter >= static_cast<int>(BY_CHAPTER.size())) return std::string(BY_CHAPTER.front());
    return std::string(BY_CHAPTER[static_cast<std::size_t>(chapter)]);
}

// A scenery that names a theme wins over the chapter; otherwise the chapter decides.
std::string PaperTheme::for_mission(std::string_view scenery, int chapter) {
    return is_theme(scenery) ? std::string(scenery) : for_chapter(chapter);
}

// The reference points into the constant table, so it stays valid while the program runs. The
// fallback is dereferenced unchecked, so the first name in BY_CHAPTER must be a key of THEMES.
const PaperTheme::Record& PaperTheme::data(std::string_view name) {
    const auto found = THEMES.find(name);
    return found != THEMES.end() ? found->second : THEMES.find(BY_CHAPTER.front())->second;
}

// The directory is appended directly, so LAYER_ROOT has to end with its own separator; "les" adds
// "les/".
std::string PaperTheme::layer_dir(std::string_view name) {
    const std::string& dir = data(name).dir;
    return dir.empty() ? std::string(LAYER_ROOT) : std::string(LAYER_ROOT) + dir + "/";
}

float PaperTheme::lightning(double ticks) {
    double t = std::fmod(ticks + LIGHTNING_SHIFT, LIGHTNING_PERIOD);
    // std::fmod keeps the sign of its first argument, so negative times need the extra period:
    // tick -100 gives -3, then 287.
    if (t < 0.0) t += LIGHTNING_PERIOD;
    // The main flash fades from 1 to 0 within 3 ticks, with 0.5 at 1.5. The second starts at 0.6
    // on tick 7 and is down to 0.3 at 8 and 0 at 9.
    if (t < 3.0) return static_cast<float>(1.0 - t / 3.0);
    if (t >= 7.0 && t < 9.0) return static_cast<float>(0.6 * (1.0 - (t - 7.0) / 2.0));
    return 0.0f;
}

}  // namespace foldwick
