#pragma once

#include <string>
#include <string_view>

#include "main/interfaces/system_services.h"
#include "platform/window/window.h"

namespace foldwick {

// The system's facts, clipboard and browser for the game, read through SDL
// and the system's own files. Without a display the clipboard is kept here,
// so that copying still works headless. Reads the window it is given, which
// must outlive it.
class PlatformSystemServices : public SystemServices {
public:
    // Services for the game running in `window`.
    explicit PlatformSystemServices(const Window& window) : _window(window) {}

    // The facts as they stand now; the graphics facts are empty without a GL context.
    Facts facts() const override;
    // Puts `text` on the system clipboard (kept here when headless).
    void copy_to_clipboard(std::string_view text) override;
    // Opens `address` in the default browser if it is a web address.
    void open_in_browser(std::string_view address) override;

    // The clipboard's text.
    std::string clipboard_text() const;
    // Hands `address` to the system's browser without any shell; false when
    // it is not a plain web address or the system refused.
    bool open_address(std::string_view address);
    // True for an "http://" or "https://" address without blanks or control characters.
    static bool is_web_address(std::string_view address);

private:
    const Window& _window;
    std::string _headless_clipboard;
};

}  // namespace foldwick
