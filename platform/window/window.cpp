/*
 * Opens the game's window and GL context through SDL, or runs without them, and keeps its own
 * record of sizes, focus and vsync in step with the system. A failed open_display() cleans up
 * through close_display() and leaves `_window` null, which the other methods test to choose
 * between SDL and the remembered values. Events pass through observe() first, then through the
 * translator to the caller. Size changes end in refresh_sizes(), which hands the sizes on to the
 * translator.
 */
#include "platform/window/window.h"

#include <algorithm>
#include <cstring>

#include <epoxy/gl.h>

#include "platform/gfx/image.h"

namespace foldwick {

namespace {

constexpr std::uint32_t DESKTOP_FULLSCREEN_FLAGS = SDL_WINDOW_FULLSCREEN_DESKTOP;

// Must run before SDL_CreateWindow(), because SDL picks the window's pixel format from these
// attributes.
void ask_for_context() {
#if defined(__ANDROID__)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // These sizes are minimums: no depth buffer is asked for, but at least 8 stencil bits are.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

std::uint32_t window_flags(const Window::Options& options) {
    std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    return flags;
}

// glGetString() gives null on an error, and a std::string must not be built from null.
std::string gl_text(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text == nullptr ? std::string() : std::string(text);
}

PixelSize largest_viewport() {
    // Starts at zero so that a failed query yields 0 x 0 instead of stray values.
    GLint sides[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, sides);
    return {sides[0], sides[1]};
}

}  // namespace

bool Window::is_headless_requested(std::span<const std::string> command_line) {
    const auto own_end = std::find(command_line.begin(), command_line.end(), "--");
    // The search stops at `own_end`, which is also its "not found" result: `--headless -- a` asks
    // for headless mode, `-- --headless` does not.
    return std::find(command_line.begin(), own_end, HEADLESS_OPTION) != own_end;
}

// SDL's stand-in drivers give no screen the player could see.
bool Window::is_stand_in_driver(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

std::unique_ptr<Window> Window::open(const Options& options) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> window(new Window());
    // The requested values go in first: without a display nothing replaces them, and they are what
    // size() and mode() then report.
    window->_size = options.size;
    window->_drawable_size = options.size;
    window->_headless_mode = options.mode;
    if (options.headless || !window->open_display(options)) {
        // Events still flow without a display: the system's quit request among them.
        window->_owns_events = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    }
    window->refresh_sizes();
    return window;
}

Window::~Window() {
    close_display();
    if (_owns_events) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool Window::open_display(const Options& options) {
    // The system back action arrives as a key instead of ending the program.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Recorded so that close_display() gives back the subsystem only if this window got it.
    _owns_video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // close_display() releases just what exists so far, so it serves both early exits.
    if (!_owns_video || (is_stand_in_driver(SDL_GetCurrentVideoDriver()) && !options.accept_offscreen)) {
        close_display();
        return false;
    }
    ask_for_context();
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.size.width, options.size.height, window_flags(options));
    _context = _window == nullptr ? nullptr : SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        close_display();
        return false;
    }
    // Creating the context also made it current, which the GL queries here and the swap interval
    // in set_vsync() depend on.
    _graphics = {gl_text(GL_VENDOR), gl_text(GL_RENDERER), gl_text(GL_VERSION), largest_viewport()};
    set_vsync(options.vsync);
    set_mode(options.mode);
    // Reads the starting focus once; from here on observe() follows the focus events.
    _focused = (SDL_GetWindowFlags(_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    return true;
}

// Releases in reverse order of creation: cursors and context before the window, the window before
// the video subsystem. Each handle is cleared, so the destructor can call this again after a
// failed open.
void Window::close_display() {
    for (SDL_Cursor*& cursor : _cursors) {
        if (cursor != nullptr) SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
    if (_context != nullptr) SDL_GL_DeleteContext(_context);
    _context = nullptr;
    if (_window != nullptr) SDL_DestroyWindow(_window);
    _window = nullptr;
    _graphics = {};
    if (_owns_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _owns_video = false;
}

// Compares widths only: a 1280 unit window with 2560 drawable pixels gives 2. A zero width gives 1
// instead of a division by zero.
float Window::pixel_ratio() const {
    return _size.width > 0 ? static_cast<float>(_drawable_size.width) / static_cast<float>(_size.width)
                           : 1.0F;
}

void Window::set_size(PixelSize size) {
    if (_window == nullptr) {
        _size = size;
        _drawable_size = size;
    } else {
        // The system may grant another size than the one asked for, so `_size` is not set here but
        // read back in refresh_sizes().
        SDL_SetWindowSize(_window, size.width, size.height);
    }
    refresh_sizes();
}

Window::Mode Window::mode() const {
    if (_window == nullptr) return _headless_mode;
    const std::uint32_t flags = SDL_GetWindowFlags(_window);
    // SDL's desktop fullscreen value contains the SDL_WINDOW_FULLSCREEN bit, so all its bits must
    // match and it must be tested first; the other way round, desktop fullscreen would read as
    // exclusive. Both come before the minimized test, so a window with both flags reports its
    // fullscreen mode.
    if ((flags & DESKTOP_FULLSCREEN_FLAGS) == DESKTOP_FULLSCREEN_FLAGS) return Mode::DESKTOP_FULLSCREEN;
    if ((flags & SDL_WINDOW_FULLSCREEN) != 0) return Mode::EXCLUSIVE_FULLSCREEN;
    if ((flags & SDL_WINDOW_MINIMIZED) != 0) return Mode::MINIMIZED;
    if ((flags & SDL_WINDOW_MAXIMIZED) != 0) return Mode::MAXIMIZED;
    return Mode::PLAIN;
}

bool Window::set_mode(Mode mode) {
    if (_window == nullptr) {
        _headless_mode = mode;
        return true;
    }
    // Only the fullscreen calls report failure. SDL's minimize, maximize and restore return
    // nothing, so MINIMIZED always yields true.
    bool taken = true;
    switch (mode) {
        case Mode::DESKTOP_FULLSCREEN:
            taken = SDL_SetWindowFullscreen(_window, DESKTOP_FULLSCREEN_FLAGS) == 0;
            break;
        case Mode::EXCLUSIVE_FULLSCREEN:
            taken = SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN) == 0;
            break;
        case Mode::MINIMIZED:
            SDL_MinimizeWindow(_window);
            break;
        case Mode::MAXIMIZED:
            // Leaves fullscreen first, since maximizing applies to an ordinary window.
            taken = SDL_SetWindowFullscreen(_window, 0) == 0;
            SDL_MaximizeWindow(_window);
            break;
        case Mode::PLAIN:
            taken = SDL_SetWindowFullscreen(_window, 0) == 0;
            SDL_RestoreWindow(_window);
            break;
    }
    refresh_sizes();
    return taken;
}

bool Window::set_vsync(bool on) {
    if (_window == nullptr) return false;
    // Adaptive sync first: a late frame shows at once instead of waiting a whole refresh.
    const bool taken = on ? SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0
                          : SDL_GL_SetSwapInterval(0) == 0;
    // Asks SDL for the interval in force, so a refused change leaves the record true to the
    // driver; adaptive sync (-1) counts as on.
    _vsync = SDL_GL_GetSwapInterval() != 0;
    return taken;
}

void Window::set_icon(const Image& icon) {
    if (_window == nullptr || icon.is_empty()) return;
    // SDL reads the bytes in place; the surface goes before the image can.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.bytes().data()), icon.width(),
                                           icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(_window, surface);
    SDL_FreeSurface(surface);
}

void Window::set_cursor(Cursor cursor) {
    if (cursor == _cursor) return;
    _cursor = cursor;
    if (_window == nullptr) return;
    // The enum value is the index into `_cursors`, so a new shape needs a larger array. Each
    // system cursor is created at first use and kept until close_display().
    SDL_Cursor*& shape = _cursors[static_cast<std::size_t>(cursor)];
    if (shape == nullptr) {
        shape = SDL_CreateSystemCursor(cursor == Cursor::CROSS ? SDL_SYSTEM_CURSOR_CROSSHAIR
                                                               : SDL_SYSTEM_CURSOR_ARROW);
    }
    if (shape != nullptr) SDL_SetCursor(shape);
}

PixelSize Window::screen_size() const {
    SDL_DisplayMode display{};
    // The null test comes first so that a headless window never asks SDL for a display.
    if (_window == nullptr || SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(_window), &display) != 0) {
        return _size;
    }
    return {display.w, display.h};
}

std::vector<InputEvent> Window::poll_events() {
    std::vector<InputEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Comes before the translation so that after a resize the translator already has the new
        // sizes for this event and those behind it.
        observe(event);
        std::vector<InputEvent> translated = _translator.translate(event);
        events.insert(events.end(), translated.begin(), translated.end());
    }
    return events;
}

void Window::present() {
    if (_window != nullptr) SDL_GL_SwapWindow(_window);
}

void Window::refresh_sizes() {
    if (_window != nullptr) {
        SDL_GetWindowSize(_window, &_size.width, &_size.height);
        SDL_GL_GetDrawableSize(_window, &_drawable_size.width, &_drawable_size.height);
    }
    // Runs without a window too, so the translator also knows the sizes of a headless one.
    _translator.set_sizes(_size, _drawable_size);
}

// The window's own state follows its events before the game hears of them.
void Window::observe(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _focused = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _focused = false;
            break;
        // SDL sends this for size changes made by the program as well as by the user, unlike
        // SDL_WINDOWEVENT_RESIZED.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            refresh_sizes();
            break;
        default:
            break;
    }
}

}  // namespace foldwick
