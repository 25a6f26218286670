/*
 * Connects the game's system services to SDL, `HostFacts` and the window. Facts are collected
 * afresh on each call, the clipboard methods choose between SDL and the local string by whether
 * the window has a display, and addresses are checked before SDL is asked to open them.
 */
#include "platform/window/platform_system_services.h"

#include <algorithm>

#include <SDL.h>

#include "platform/window/host_facts.h"

namespace foldwick {

namespace {

SystemServices::Size size_of(PixelSize size) { return {size.width, size.height}; }

#if defined(__ANDROID__)
constexpr const char* GRAPHICS_API = "OpenGL ES";
#else
constexpr const char* GRAPHICS_API = "OpenGL";
#endif

}  // namespace

SystemServices::Facts PlatformSystemServices::facts() const {
    Facts facts;
    facts.os_name = HostFacts::os_name();
    facts.os_version = HostFacts::os_version();
    facts.device_model = HostFacts::device_model();
    facts.processor_name = HostFacts::processor_name();
    facts.processor_count = HostFacts::processor_count();
    facts.locale = HostFacts::locale();
    const Window::GraphicsInfo& graphics = _window.graphics();
    facts.adapter_vendor = graphics.vendor;
    facts.adapter_name = graphics.renderer;
    // An empty version stands for no graphics context, so no API is named either.
    facts.renderer = graphics.version.empty() ? std::string() : GRAPHICS_API;
    facts.graphics_api_version = graphics.version;
    facts.screen_size = size_of(_window.screen_size());
    facts.window_size = size_of(_window.size());
    facts.screen_scale = _window.pixel_ratio();
    return facts;
}

void PlatformSystemServices::copy_to_clipboard(std::string_view text) {
    if (!_window.has_display()) {
        _headless_clipboard = text;
        return;
    }
    // The view need not end in a null character, so it is copied into a string first.
    SDL_SetClipboardText(std::string(text).c_str());
}

void PlatformSystemServices::open_in_browser(std::string_view address) { open_address(address); }

std::string PlatformSystemServices::clipboard_text() const {
    if (!_window.has_display()) return _headless_clipboard;
    char* text = SDL_GetClipboardText();
    std::string copy = text == nullptr ? std::string() : std::string(text);
    // The text SDL returns must be freed by the caller, which happens once it has been copied.
    SDL_free(text);
    return copy;
}

bool PlatformSystemServices::open_address(std::string_view address) {
    // The check comes first, so a rejected address does not reach SDL.
    return is_web_address(address) && SDL_OpenURL(std::string(address).c_str()) == 0;
}

// Anything else could name a local program or file, or smuggle arguments.
bool PlatformSystemServices::is_web_address(std::string_view address) {
    const bool has_scheme = address.starts_with("https://") || address.starts_with("http://");
    const std::size_t host_start = address.find("//") + 2;
    const bool has_host = has_scheme && host_start < address.size() && address[host_start] != '/';
    return has_host && std::none_of(address.begin(), address.end(), [](char character) {
               // Without the cast, bytes above 0x7f could be negative where char is signed and
               // would be refused as control characters.
               const auto code = static_cast<unsigned char>(character);
               return code <= 0x20 || code == 0x7f;
           });
}

}  // namespace foldwick
