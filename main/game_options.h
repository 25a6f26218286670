#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/pixel_size.h"

namespace foldwick {

// The command line of the game executable. Every argument is the game's own; a leading "--" is skipped.
struct GameOptions {
    // What `--help` prints.
    static constexpr std::string_view USAGE =
        "Použití: foldwick [volby]\n"
        "  --level SOUBOR        hraje tento level; bez něj začíná hlavní menu\n"
        "  --data-dir SLOŽKA     nastavení a postup ukládá do této složky\n"
        "  --mobile-preview      dotykový režim jako na telefonu\n"
        "  --window ŠxV          velikost okna v pixelech, např. 1280x720\n"
        "  --headless            bez okna; vyžaduje --script\n"
        "  --script SOUBOR       přehraje vstup ze seznamu kroků v JSON\n"
        "  --fixed-delta SEKUNDY každý snímek posune čas přesně o tolik\n"
        "  --report SOUBOR       při konci zapíše souhrn běhu v JSON\n"
        "  --plain               hraje v jednoduchém zobrazení místo papírového\n"
        "  --briefing            otevře misi kartou se zadáním a přeletem mapy\n"
        "  --help                vypíše tuto nápovědu\n";

    // The shortest side of the window, in window units.
    static constexpr int SMALLEST_WINDOW_SIDE = 64;
    // The longest side of the window: far beyond any screen, and the GL drivers' viewport is no larger.
    static constexpr int LARGEST_WINDOW_SIDE = 8192;
    // Whether a window of `size` may be asked for, on the command line or by a script.
    static bool is_window_size(PixelSize size);

    // The level file to play, as given; empty starts the main menu.
    std::string level;
    // The arguments the data directory and the touch mode are read from, without the separator.
    std::vector<std::string> arguments;
    // The window's size in window units.
    PixelSize window{1280, 720};
    // No window; needs a script.
    bool headless = false;
    // The plain presentation instead of the paper one.
    bool plain = false;
    // Open the mission with its briefing card, and the flight after it.
    bool briefing = false;
    // Print the usage and end.
    bool help = false;
    // The script file to play; empty for none.
    std::string script;
    // Where the report goes at exit; empty for none.
    std::string report;
    // Seconds every frame advances, instead of the real time.
    std::optional<double> fixed_delta;

    // What `parse` gives.
    struct Parsed;
    // The options of `arguments` (without the program name), or an error text naming the bad argument.
    static Parsed parse(std::span<const std::string> arguments);
};

// What `GameOptions::parse` gives: the options, or why they could not be read.
struct GameOptions::Parsed {
    std::optional<GameOptions> options;
    std::string error;
};

}  // namespace foldwick
