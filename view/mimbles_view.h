#pragma once

#include <optional>

#include "platform/gfx/colour.h"
#include "platform/gfx/vec2.h"
#include "sim/mimble.h"
#include "view/sketch.h"

namespace foldwick {

class Canvas;
class LevelSim;
class TextRenderer;

// Draws every mimble of a simulation as a small vector figure posed by its state, between its previous
// and current cell by `alpha`, and outlines the hovered one. Reads the simulation, which must outlive
// the view or be replaced through setup.
class MimblesView {
public:
    // The figures' colours.
    static constexpr Colour SKIN{1.0f, 0.82f, 0.68f, 1.0f};
    static constexpr Colour HAIR{0.32f, 0.92f, 0.38f, 1.0f};
    static constexpr Colour ROBE{0.27f, 0.45f, 1.0f, 1.0f};
    static constexpr Colour ROBE_DARK{0.15f, 0.27f, 0.72f, 1.0f};
    static constexpr Colour TOOL{0.72f, 0.6f, 0.45f, 1.0f};
    static constexpr Colour BRICK{0.9f, 0.58f, 0.3f, 1.0f};
    // The hovered mimble's outline.
    static constexpr Colour HIGHLIGHT{1.0f, 1.0f, 1.0f, 0.85f};

    // Fraction of the current tick already elapsed, 0 to 1.
    float alpha = 1.0f;
    // The id of the mimble under the pointer, if any.
    std::optional<int> hovered;

    // Takes the simulation to draw and forgets the hovered mimble.
    void setup(const LevelSim& level_sim);
    // The mimble's interpolated drawing point in logic pixels: its column's middle, on its feet line.
    Vec2 screen_pos(const Mimble& mimble) const;
    // Every live figure in creation order, then the hovered one's outline.
    Sketch sketch() const;
    // Draws sketch() in logic coordinates; the bomb countdown needs `text`.
    void draw(Canvas& canvas, TextRenderer* text) const;

    // Adds one mimble's figure at `p` at animation time `t` (ticks) to `out`.
    static void sketch_figure(const Mimble& mimble, Vec2 p, float t, Sketch& out);

private:
    static void _draw_splat(const Mimble& mimble, Vec2 p, float d, Sketch& out);
    static void _draw_body(Vec2 p, float d, float stride, float size, Sketch& out);
    static void _draw_countdown(const Mimble& mimble, Vec2 p, Sketch& out);
    static void _draw_arms(const Mimble& mimble, Vec2 p, float d, float t, Sketch& out);
    static void _draw_canopy(Vec2 p, Vec2 shoulder, Sketch& out);
    const Mimble* hovered_mimble() const;

    const LevelSim* _sim = nullptr;
};

}  // namespace foldwick
