#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "platform/core/input_event.h"
#include "platform/core/pixel_size.h"
#include "platform/window/event_translator.h"

namespace foldwick {

class Image;

// The game's one window with its GL 3.3 core context, or, without a display,
// a headless stand-in that keeps a size and a mode, delivers the system's
// events and draws nothing. Owns the SDL video subsystem while it lives.
class Window {
public:
    // The window's modes.
    enum class Mode { PLAIN, MINIMIZED, MAXIMIZED, DESKTOP_FULLSCREEN, EXCLUSIVE_FULLSCREEN };
    // The mouse cursor's shapes.
    enum class Cursor { ARROW, CROSS };

    // How to open the window.
    struct Options {
        std::string title = "Foldwick";
        PixelSize size{1280, 720};
        Mode mode = Mode::PLAIN;
        bool vsync = true;
        // Asked for: no window and no GL, even where a display exists.
        bool headless = false;
        // Opens the window hidden (tests).
        bool hidden = false;
        // Accepts SDL's off-screen video driver as a display (tests); the game does not.
        bool accept_offscreen = false;
    };

    // What the GL driver says about itself; empty without a context.
    struct GraphicsInfo {
        std::string vendor;
        std::string renderer;
        std::string version;
        // The largest viewport the driver draws into, in pixels.
        PixelSize largest_viewport;
    };

    // The platform's command-line option that asks for headless mode.
    static constexpr std::string_view HEADLESS_OPTION = "--headless";
    // Whether the platform's own arguments (those before the first "--") ask for headless mode.
    static bool is_headless_requested(std::span<const std::string> command_line);
    // Whether SDL's video driver `driver` (null for none) is a stand-in that shows nothing, which
    // only windows with `accept_offscreen` take.
    static bool is_stand_in_driver(const char* driver);
    // Opens a window, or a headless one when asked or when no display with
    // GL 3.3 core can be had; never fails.
    static std::unique_ptr<Window> open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False in headless mode.
    bool has_display() const { return _window != nullptr; }
    // The window's size in the system's window units.
    PixelSize size() const { return _size; }
    // The size of what the game draws into, in pixels (larger on HiDPI screens).
    PixelSize drawable_size() const { return _drawable_size; }
    // Drawable pixels per window unit (1 without HiDPI).
    float pixel_ratio() const;
    // Resizes the window (in window units).
    void set_size(PixelSize size);
    // The window's current mode.
    Mode mode() const;
    // Switches the window to `mode`; true when the system took it.
    bool set_mode(Mode mode);
    // Whether the window has the keyboard focus.
    bool has_focus() const { return _focused; }
    // Turns waiting for the screen's refresh on or off; true when the driver took it.
    bool set_vsync(bool on);
    // Whether swaps wait for the screen's refresh.
    bool has_vsync() const { return _vsync; }
    // The mouse cursor's shape.
    Cursor cursor() const { return _cursor; }
    // Changes the mouse cursor's shape.
    void set_cursor(Cursor cursor);
    // Shows `icon` (straight RGBA) as the window's icon; an empty image or no window changes nothing.
    void set_icon(const Image& icon);
    // The GL driver's vendor, renderer and version.
    const GraphicsInfo& graphics() const { return _graphics; }
    // The desktop's size in pixels on the window's screen; the window's size when headless.
    PixelSize screen_size() const;
    // Takes the events that arrived since the last call, translated, in order.
    std::vector<InputEvent> poll_events();
    // Shows what was drawn since the last call.
    void present();
    // The SDL window; null when headless.
    SDL_Window* sdl_window() const { return _window; }

private:
    Window() = default;
    bool open_display(const Options& options);
    void close_display();
    void refresh_sizes();
    void observe(const SDL_Event& event);

    bool _owns_video = false;
    bool _owns_events = false;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    PixelSize _size;
    PixelSize _drawable_size;
    Mode _headless_mode = Mode::PLAIN;
    bool _focused = false;
    bool _vsync = false;
    Cursor _cursor = Cursor::ARROW;
    std::array<SDL_Cursor*, 2> _cursors{};
    GraphicsInfo _graphics;
    EventTranslator _translator;
};

}  // namespace foldwick
