#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/gfx/affine.h"
#include "platform/gfx/colour.h"
#include "platform/gfx/float_rect.h"
#include "platform/gfx/image.h"
#include "platform/gfx/vec2.h"
#include "platform/gfx/vertex.h"

namespace foldwick {

class RenderTarget;
class Shader;
class Texture;

// A batched 2D renderer over OpenGL 3.3 core (or GLES 3.0).
//
// Coordinates are pixels of the current target, x right, y down, origin at the top-left,
// mapped through a stack of affine transforms. Primitives are drawn in call order.
// Consecutive primitives with the same texture, shader, blend mode and clip go into one
// draw call; untextured primitives sample the white part of the canvas' own texture (whatever
// texture coordinates they carry), and circles small on the target its soft-edged disc, so that
// they all batch together. Vertices are transformed on the CPU (layout in vertex.h).
//
// A canvas needs a current GL context for its whole life and is used on that context's
// thread only. Textures and shaders handed to it must outlive the next flush.
class Canvas {
public:
    // How new pixels combine with those already drawn: over them by their opacity, or added to them.
    enum class Blend { ALPHA, ADD };

    // Creates the GL objects; needs a current GL context.
    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Starts a frame on the window's framebuffer of `width` x `height` pixels: resets transforms, clip,
    // shader, blend and the draw-call counter.
    void begin_frame(int width, int height);
    // Submits what is still batched; call before swapping buffers.
    void end_frame();
    // Redirects drawing into `target` until the matching end_target; targets nest.
    void begin_target(RenderTarget& target);
    // Submits the target's drawing and returns to the previous target.
    void end_target();
    // Fills the whole current target with `colour`, ignoring transform and clip.
    void clear(Colour colour);
    // Submits the batched primitives now.
    void flush();
    // The current target's size in pixels.
    Vec2 target_size() const;

    // Saves the transform; pop restores it.
    void push();
    // Restores the transform saved by the matching push.
    void pop();
    // Moves later drawing by `offset` in the current coordinates.
    void translate(Vec2 offset);
    // Turns later drawing about the current origin; positive is clockwise on screen.
    void rotate(float radians);
    // Scales later drawing about the current origin.
    void scale(Vec2 factors);
    // Shears later drawing (see Affine::shearing).
    void shear(Vec2 factors);
    // Applies `transform` inside the current one.
    void transform(const Affine& transform);
    // Replaces the current transform.
    void set_transform(const Affine& transform);
    // The current transform from drawing coordinates to target pixels.
    const Affine& current_transform() const;

    // Limits drawing to `rect` (current coordinates, its transformed bounding box) within the current clip.
    void push_clip(FloatRect rect);
    // Restores the clip before the matching push_clip.
    void pop_clip();
    // Draws later primitives with `shader`; nullptr, or a shader that failed to build, means the built-in
    // one.
    void set_shader(const Shader* shader);
    // Sets how later primitives blend.
    void set_blend(Blend blend);

    // A straight line of `width` pixels with smoothed edges.
    void draw_line(Vec2 from, Vec2 to, float width, Colour colour);
    // Connected lines through `points`, closed back to the first when `closed`; smoothed, mitred joins.
    void draw_polyline(std::span<const Vec2> points, float width, Colour colour, bool closed = false);
    // A filled rectangle.
    void fill_rect(FloatRect rect, Colour colour);
    // A rectangle's outline, `width` pixels thick inside the rectangle.
    void draw_rect(FloatRect rect, float width, Colour colour);
    // A filled circle with a smoothed rim.
    void fill_circle(Vec2 centre, float radius, Colour colour);
    // An arc of a circle from `start` to `end` (radians, clockwise on screen from the +x axis), `width`
    // thick.
    void draw_arc(Vec2 centre, float radius, float start, float end, float width, Colour colour);
    // An elliptical ring: the band between the ellipse `radii` and the one `width` further in, smoothed.
    void draw_ring(Vec2 centre, Vec2 radii, float width, Colour colour);
    // A filled simple polygon, convex or concave, in either winding; nothing when it has under 3 points.
    void fill_polygon(std::span<const Vec2> points, Colour colour);
    // The `source` region of `texture` (texels) stretched over `dest`, multiplied by `modulate`.
    void draw_texture(const Texture& texture, FloatRect dest, FloatRect source, Colour modulate = {});
    // The whole of `texture` stretched over `dest`, multiplied by `modulate`.
    void draw_texture(const Texture& texture, FloatRect dest, Colour modulate = {});
    // Indexed triangles with their own colours and texture coordinates; positions pass through the transform.
    // `texture` nullptr means white. Indices refer to `vertices`.
    void draw_triangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                        const Texture* texture = nullptr);

    // The current target's pixels (top row first, straight alpha), after submitting what is batched.
    Image read_pixels();
    // GL draw calls issued since begin_frame.
    int draw_calls() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace foldwick
