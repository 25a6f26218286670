#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/colour.h"
#include "platform/gfx/float_rect.h"
#include "platform/gfx/vec2.h"
#include "sim/geometry.h"

namespace foldwick {

class Canvas;
class Font;
class PaperCamera;
class TextRenderer;
class Texture;
namespace ui {
class TextureStyleBox;
}

// Points the player at the exits, in screen space above the level: a tag over every exit while the
// opening flight shows them, and during play an arrow badge at the play area's edge towards the nearest
// exit whenever none is on screen.
class PaperGuide {
public:
    // The icon inside the arrow badge, in the packaged data.
    static constexpr std::string_view EXIT = "assets/origami/props/exit.png";
    // An exit's height in logic pixels; the guide aims at its middle.
    static constexpr float EXIT_HEIGHT = 42.0f;
    // Logic offset from an exit point to the tag's anchor above its roof.
    static constexpr Vec2 TAG_POINT{-6.0f, -22.5f};
    // The tag's text and font size before the interface scale.
    static constexpr std::string_view TAG_TEXT = "Východ";
    static constexpr float TAG_FONT_SIZE = 32.0f;
    // The badge's radius and its centre's distance from the play area's edges, before the interface scale.
    static constexpr float BADGE_RADIUS = 32.0f;
    static constexpr float EDGE_MARGIN = 52.0f;
    // The badge's fill.
    static constexpr Colour PAPER = Colour::from_rgba8(0xf4, 0xe8, 0xd2);

    PaperGuide();
    ~PaperGuide();
    PaperGuide(const PaperGuide&) = delete;
    PaperGuide& operator=(const PaperGuide&) = delete;

    // The camera whose view is guided; null draws nothing.
    const PaperCamera* camera = nullptr;
    // The opacity of the exit tags; 0 shows none.
    float exit_tag = 0.0f;
    // Whether the arrow badge may show.
    bool edge_arrow = true;
    // The player's interface scale.
    float ui_scale = 1.0f;

    // Takes a new level's exits; no tags, the arrow allowed.
    void setup(std::span<const Point> level_exits);
    // Moves the bobbing on by `delta` seconds.
    void update(float delta);
    // The play area between the bars, in screen pixels.
    FloatRect play_rect() const;
    // Where the arrow badge goes, or none.
    std::optional<Vec2> arrow_position() const;
    // The opacity the whole guide is drawn with.
    float opacity() const { return exit_tag > 0.0f ? exit_tag : 1.0f; }
    // Draws the tags and the badge in screen pixels.
    void draw(Canvas& canvas);

private:
    void draw_tag(Canvas& canvas, Point exit);
    void draw_badge(Canvas& canvas, Vec2 at);
    void load_art();

    std::vector<Point> _exits;
    float _time = 0.0f;
    bool _art_tried = false;
    std::shared_ptr<const Font> _font;
    std::unique_ptr<TextRenderer> _text;
    std::shared_ptr<ui::TextureStyleBox> _box;
    std::unique_ptr<Texture> _exit_image;
};

}  // namespace foldwick
