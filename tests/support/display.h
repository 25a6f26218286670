#pragma once

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "platform/window/window.h"

namespace foldwick::test {

// Opens and closes a hidden window with a GL 3.3 core context once; the
// answer is kept for the rest of the run, so the probe costs one window.
// After a success the video subsystem and the GL library stay loaded until
// the process ends: the driver is then never unloaded between tests, and the
// leak checker can still name the driver's own allocations (and suppress them).
inline bool probe_display() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    bool opened = false;
    if (SDL_GL_LoadLibrary(nullptr) == 0) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_Window* window = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64,
                                              64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window != nullptr) {
            SDL_GLContext context = SDL_GL_CreateContext(window);
            opened = context != nullptr;
            if (context != nullptr) {
                SDL_GL_DeleteContext(context);
            }
            SDL_DestroyWindow(window);
        }
        if (!opened) {
            SDL_GL_UnloadLibrary();
        }
    }
    if (!opened) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return opened;
}

// True when a window with a GL 3.3 core context can be opened here.
inline bool has_display() {
    static const bool answer = probe_display();
    return answer;
}

// True when the game itself opens its window here: a display that is not one of SDL's stand-in
// drivers, which the game refuses and the probe (like the drawing tests' windows) accepts.
inline bool has_game_display() {
    static const bool answer = has_display() && !Window::is_stand_in_driver(SDL_GetCurrentVideoDriver());
    return answer;
}

// True when FOLDWICK_REQUIRE_DISPLAY=1: a missing display is then a failure.
inline bool is_display_required() {
    const char* value = std::getenv("FOLDWICK_REQUIRE_DISPLAY");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// True when `available`; otherwise marks the running test skipped saying what is `missing`, or
// failed when a display is required.
inline bool require_or_skip(bool available, const char* missing) {
    if (available) {
        return true;
    }
    if (is_display_required()) {
        [missing] { FAIL() << missing << ", and FOLDWICK_REQUIRE_DISPLAY=1 requires one"; }();
    } else {
        [missing] { GTEST_SKIP() << missing << " (run under xvfb-run)"; }();
    }
    return false;
}

// True when a display is there; otherwise marks the running test skipped, or
// failed when a display is required. From SetUp() the test body then does not
// run; from a test body write `if (!require_display_or_skip()) return;`.
inline bool require_display_or_skip() {
    return require_or_skip(has_display(), "no display with a GL 3.3 core context");
}

// As require_display_or_skip(), for tests that run the game with its window.
inline bool require_game_display_or_skip() {
    return require_or_skip(has_game_display(),
                           "no display the game opens its window on (it refuses SDL's off-screen driver)");
}

}  // namespace foldwick::test

// Leaves the current test (skipped, or failed when a display is required) without a display.
#define FOLDWICK_REQUIRE_DISPLAY_OR_SKIP()                  \
    do {                                                    \
        if (!::foldwick::test::require_display_or_skip()) { \
            return;                                         \
        }                                                   \
    } while (false)
