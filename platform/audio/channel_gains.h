#pragma once

namespace foldwick {

// How loud a voice comes out of the left and the right speaker, as amplitude factors.
struct ChannelGains {
    float left = 1.0f;
    float right = 1.0f;

    // Both sides alike.
    bool operator==(const ChannelGains&) const = default;
};

}  // namespace foldwick
