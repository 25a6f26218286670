/*
 * Checks the system services a window offers: machine and graphics facts, the clipboard and the
 * test for web addresses. Each test opens its own window and hands it to PlatformSystemServices by
 * reference, so the window is created first and outlives the services. The headless tests run
 * everywhere, while those that need a GL context or the system clipboard first ask the display
 * helper and return if it says no.
 */
#include "platform/window/platform_system_services.h"

#include <gtest/gtest.h>

#include "tests/support/display.h"

namespace foldwick {
namespace {

std::unique_ptr<Window> open_window(bool headless) {
    Window::Options options;
    options.headless = headless;
    options.hidden = true;
    options.vsync = false;
    options.accept_offscreen = true;
    options.size = {640, 400};
    return Window::open(options);
}

TEST(PlatformSystemServicesTest, TellsTheMachinesFactsHeadless) {
    const std::unique_ptr<Window> window = open_window(true);
    const SystemServices::Facts facts = PlatformSystemServices(*window).facts();
    EXPECT_FALSE(facts.os_name.empty());
    EXPECT_GE(facts.processor_count, 1);
    EXPECT_EQ(facts.window_size.width, 640);
    EXPECT_EQ(facts.window_size.height, 400);
    // The same scale of 1 as the headless window's pixel ratio, so 640 by 400 needs no conversion.
    EXPECT_EQ(facts.screen_scale, 1.0);
    EXPECT_TRUE(facts.renderer.empty()) << "no GL context, no renderer";
    EXPECT_TRUE(facts.graphics_api_version.empty());
}

TEST(PlatformSystemServicesTest, TellsTheGraphicsFactsWithAContext) {
    // The helper can only skip from within itself, so the test body has to return on its own.
    if (!test::require_display_or_skip()) return;
    const std::unique_ptr<Window> window = open_window(false);
    const SystemServices::Facts facts = PlatformSystemServices(*window).facts();
    EXPECT_EQ(facts.renderer, "OpenGL");
    EXPECT_FALSE(facts.adapter_vendor.empty());
    EXPECT_FALSE(facts.adapter_name.empty());
    EXPECT_FALSE(facts.graphics_api_version.empty());
    EXPECT_GT(facts.screen_size.width, 0);
}

TEST(PlatformSystemServicesTest, KeepsTheClipboardHeadless) {
    const std::unique_ptr<Window> window = open_window(true);
    PlatformSystemServices services(*window);
    // The accented letters take more than one byte each in UTF-8, so the round trip also shows
    // that the text is kept byte for byte.
    services.copy_to_clipboard("Diagnostika: ěščř");
    EXPECT_EQ(services.clipboard_text(), "Diagnostika: ěščř");
}

TEST(PlatformSystemServicesTest, UsesTheSystemClipboardWithADisplay) {
    if (!test::require_display_or_skip()) return;
    const std::unique_ptr<Window> window = open_window(false);
    PlatformSystemServices services(*window);
    // The line break inside the text has to survive the round trip too.
    services.copy_to_clipboard("Hra: Foldwick\nVerze: ?");
    EXPECT_EQ(services.clipboard_text(), "Hra: Foldwick\nVerze: ?");
}

TEST(PlatformSystemServicesTest, OpensOnlyPlainWebAddresses) {
    struct Case {
        const char* address;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.org/issues/new?template=bug.md&diagnostika=a%20b", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"example.org", false},
        {"", false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(PlatformSystemServices::is_web_address(test.address), test.accepted)
            << "case " << test.address;
    }
    const std::unique_ptr<Window> window = open_window(true);
    // open_address has to apply the same rule itself: it answers false for an address that
    // is_web_address refuses.
    EXPECT_FALSE(PlatformSystemServices(*window).open_address("file:///etc/passwd"));
}

}  // namespace
}  // namespace foldwick
