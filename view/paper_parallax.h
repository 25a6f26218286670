#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/colour.h"
#include "platform/gfx/float_rect.h"
#include "platform/gfx/image.h"
#include "platform/gfx/shader.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/vec2.h"

namespace foldwick {

class Canvas;
class PaperCamera;

// One backdrop layer of the paper scene: a wide picture repeated sideways behind the level, moving at its
// own fraction of the camera's motion and growing with the zoom by its own power, continued below by its
// second-to-last row, and carrying drifters (clouds, birds) that wrap around its repeat. It reads the
// camera, which must outlive it, and owns its texture and shader; drawing needs a current GL context.
class PaperParallax {
public:
    // The screen height (pixels) for which layer pictures are drawn 1:1.
    static constexpr float DESIGN_HEIGHT = 1200.0f;
    // The layer shader's fragment body, relative to the packaged data.
    static constexpr const char* SHADER_PATH = "view/shaders/paper_layer.frag";
    // The colour the haze fades towards until told otherwise: the default sky's lowest colour.
    static constexpr Colour DEFAULT_HAZE_COLOUR = Colour::from_rgba8(0xe6, 0xe4, 0xd2);
    // How far the layer reaches sideways: without end.
    static constexpr float UNBOUNDED = 1e30f;

    // Something that drifts across the layer: a cloud or a bird.
    struct Drifter {
        // The pictures it shows; a flapping drifter needs three.
        std::vector<std::shared_ptr<const Texture>> frames;
        // Where it starts, in layer-picture pixels.
        Vec2 pos;
        // The point of its own picture that sits on its position, in that picture's pixels.
        Vec2 anchor;
        // Layer-picture pixels per tick.
        double speed = 0.0;
        // Vertical amplitude in layer-picture pixels.
        double bob = 0.0;
        // Fraction of a cycle its bobbing and flapping are ahead by.
        double phase = 0.0;
        // Size relative to its picture.
        float scale = 1.0f;
        // Ticks per animation step; 0 does not animate.
        double flap = 0.0;
    };

    // The share of the camera's sideways motion the layer follows.
    float scroll_ratio = 0.3f;
    // The share of the camera's vertical motion the layer follows.
    float vertical_ratio = 0.15f;
    // The power of the camera's zoom by which the layer grows.
    float zoom_exponent = 0.3f;
    // A row of the picture, in its pixels, placed at `anchor_screen`.
    float anchor_row = 600.0f;
    // The fraction of the screen height where `anchor_row` sits at zoom 1 with the level vertically centred.
    float anchor_screen = 0.6f;
    // Whether the picture's second-to-last row continues it down to the screen's bottom.
    bool extend_bottom = true;
    // The camera the layer follows.
    const PaperCamera* camera = nullptr;
    // The presentation time in ticks.
    double time = 0.0;
    // The clouds and birds, drawn in order.
    std::vector<Drifter> drifters;
    // Whether the drifters are drawn.
    bool show_drifters = true;

    // Sets the layer up over `camera` with its picture and settings; the layer shader is built at the first
    // drawing.
    void setup(const PaperCamera& camera, const Image& image, float scroll_ratio, float vertical_ratio,
               float zoom_exponent, float anchor_row, float anchor_screen, bool extend_bottom = true);
    // Replaces the picture; an empty one draws nothing.
    void set_image(const Image& image);
    // The haze's strength, 0 for none; handed to the shader.
    void set_haze(float haze);
    // The haze's strength.
    float haze() const { return _haze; }
    // The colour the haze fades towards; handed to the shader.
    void set_haze_colour(Colour colour);

    // Screen pixels per picture pixel now.
    float layer_scale() const;
    // Where a picture point is drawn on screen now.
    Vec2 texture_to_screen(Vec2 point) const;
    // The screen rectangle the layer covers: without end sideways, from the picture's top edge to its bottom
    // edge, or at least to 4 pixels below the screen when extended.
    FloatRect covered_rect() const;
    // Where a drifter is now, in picture pixels.
    Vec2 drifter_position(const Drifter& drifter) const;
    // Which of a drifter's frames shows now.
    int drifter_frame(const Drifter& drifter) const;
    // The picture's size in pixels; (0, 0) without one.
    Vec2 image_size() const;

    // The screen height from which the layer hides everything behind it: where its picture turns opaque
    // for good, when it is extended; UNBOUNDED when it never does.
    float hidden_from() const;
    // Draws the tiles, the drifters and the extension that reach the screen above `hidden_below`, where
    // layers in front hide it.
    void draw(Canvas& canvas, float hidden_below = UNBOUNDED);

private:
    struct Placement {
        Vec2 origin;
        float scale = 1.0f;
        Vec2 viewport;
    };

    void build_shader();
    Placement placement() const;
    void draw_tiles(Canvas& canvas, const Placement& place, float hidden_below) const;
    void draw_drifters(Canvas& canvas, const Placement& place) const;
    void draw_drifter(Canvas& canvas, const Placement& place, const Drifter& drifter) const;
    void draw_extension(Canvas& canvas, const Placement& place, float hidden_below) const;

    std::optional<Texture> _texture;
    Shader _shader;
    bool _is_shader_built = false;
    // The picture's first row with anything in it, and the first of the rows that are opaque to its bottom.
    float _content_top = 0.0f;
    float _opaque_from = 0.0f;
    float _haze = 0.0f;
    Colour _haze_colour = DEFAULT_HAZE_COLOUR;
};

}  // namespace foldwick
