#pragma once

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/gfx/canvas.h"
#include "platform/gfx/render_target.h"
#include "support/display.h"
#include "support/gl_window.h"

namespace foldwick::test {

// A hidden window with a GL 3.3 core context, a canvas and a cleared WIDTH x HEIGHT target that the test
// draws into between begin() and pixels(); skips (or fails, when a display is required) without a display.
template <int W, int H>
class GlFixture : public ::testing::Test {
public:
    static constexpr int WIDTH = W;
    static constexpr int HEIGHT = H;

protected:
    void SetUp() override {
        if (!require_display_or_skip()) return;
        _window = open_hidden_gl_window();
        ASSERT_TRUE(_window->has_display()) << "the display probe passed, yet no GL window opened";
        canvas = std::make_unique<Canvas>();
        target = std::make_unique<RenderTarget>(WIDTH, HEIGHT);
        ASSERT_TRUE(target->is_valid());
    }

    void TearDown() override {
        target.reset();
        canvas.reset();
        _window.reset();
    }

    // Starts a frame drawing into the cleared target.
    void begin() {
        canvas->begin_frame(WIDTH, HEIGHT);
        canvas->begin_target(*target);
        canvas->clear({0, 0, 0, 0});
    }

    // What the target holds now.
    Image pixels() { return canvas->read_pixels(); }

    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<RenderTarget> target;

private:
    std::unique_ptr<Window> _window;
};

// The small square target most drawing tests need.
using GlCanvasFixture = GlFixture<64, 64>;

// Colours compare channel by channel within `tolerance` of 255.
inline ::testing::AssertionResult is_near(const Colour& got, const Colour& expected, float tolerance = 3.0f) {
    const float limit = tolerance / 255.0f;
    const bool near = std::abs(got.r - expected.r) <= limit && std::abs(got.g - expected.g) <= limit &&
                      std::abs(got.b - expected.b) <= limit && std::abs(got.a - expected.a) <= limit;
    if (near) return ::testing::AssertionSuccess();
    const auto text = [](const Colour& colour) {
        std::ostringstream out;
        out << "(" << std::lround(colour.r * 255) << ", " << std::lround(colour.g * 255) << ", "
            << std::lround(colour.b * 255) << ", " << std::lround(colour.a * 255) << ")";
        return out.str();
    };
    return ::testing::AssertionFailure() << "expected " << text(expected) << ", got " << text(got);
}

}  // namespace foldwick::test
