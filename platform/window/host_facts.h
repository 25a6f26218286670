#pragma once

#include <string>

namespace foldwick {

// What the system says about the machine; each fact is empty (0 for the
// count) where the system does not tell.
class HostFacts {
public:
    // The operating system's name ("Linux", "Android", "Windows", "Mac OS X").
    static std::string os_name();
    // The system's release and kernel version, e.g. "Debian GNU/Linux 12 (bookworm); 6.1.0-18-amd64".
    static std::string os_version();
    // The device's model name.
    static std::string device_model();
    // The processor's model name.
    static std::string processor_name();
    // The number of logical processors.
    static int processor_count();
    // The user's preferred locale as language_COUNTRY, e.g. "cs_CZ".
    static std::string locale();
};

}  // namespace foldwick
