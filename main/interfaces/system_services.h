#pragma once

#include <string>
#include <string_view>

namespace foldwick {

// What the platform tells about the device, and the clipboard and browser.
class SystemServices {
public:
    // A width and a height in pixels.
    struct Size {
        int width = 0;
        int height = 0;
    };

    // The facts a bug report describes, each as the platform reports it.
    struct Facts {
        std::string os_name;
        std::string os_version;
        std::string device_model;
        std::string processor_name;
        int processor_count = 0;
        std::string adapter_vendor;
        std::string adapter_name;
        std::string renderer;
        std::string graphics_api_version;
        Size screen_size;
        Size window_size;
        double screen_scale = 1.0;
        std::string locale;
    };

    virtual ~SystemServices() = default;
    // The device's facts as they stand now.
    virtual Facts facts() const = 0;
    // Puts `text` on the system clipboard.
    virtual void copy_to_clipboard(std::string_view text) = 0;
    // Opens `address` in the default browser.
    virtual void open_in_browser(std::string_view address) = 0;
};

}  // namespace foldwick
