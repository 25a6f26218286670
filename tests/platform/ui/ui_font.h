#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/text/font.h"
#include "platform/ui/theme.h"

namespace foldwick::ui::test {

// The game's font with its fallback, loaded once per test program (run from the project folder).
inline const std::shared_ptr<const Font>& game_font() {
    static const std::shared_ptr<const Font> font =
        Font::load({"assets/fonts/Nunito.ttf", "assets/fonts/DejaVuSans.ttf"});
    return font;
}

// A look with the game's font at `size` for every kind.
inline std::shared_ptr<Theme> font_theme(float size = 20.0f) {
    auto theme = std::make_shared<Theme>();
    theme->set_font(Theme::ALL, game_font());
    theme->set_font_size(Theme::ALL, size);
    return theme;
}

}  // namespace foldwick::ui::test
