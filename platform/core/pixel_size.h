#pragma once

namespace foldwick {

// A width and a height in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    // Equal when both sides are.
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

}  // namespace foldwick
