/*
 * Batched 2D drawing on OpenGL: primitives become vertices, already transformed to target pixels,
 * and collect in one CanvasBatch until something forces a draw. Shapes reach it either as vertices
 * written straight in or as a mesh with per-point coverage that add_mesh transforms and packs.
 * Both ways start with prepare, which submits the pending batch when the texture or shader
 * parameters differ. The top of the target stack supplies framebuffer, clip, shader and blend when
 * the batch is drawn, so code that changes these submits first. Changing the transform needs no
 * submit, since queued vertices no longer depend on it.
 */
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "platform/gfx/canvas_batch.h"
#include "platform/gfx/polygon_triangulator.h"
#include "platform/gfx/render_target.h"
#include "platform/gfx/shader.h"
#include "platform/gfx/stream_buffer.h"
#include "platform/gfx/stroke_builder.h"
#include "platform/gfx/texture.h"

namespace foldwick {

namespace {

constexpr float TAU = 6.28318530718f;
// Soft edges fade over one target pixel.
constexpr float FEATHER_PIXELS = 1.0f;
// Round shapes stray at most this far (target pixels) from the true curve.
constexpr float CURVE_TOLERANCE = 0.25f;
constexpr int MAX_CURVE_SEGMENTS = 1024;
// The canvas' own texture, three square cells wide: white for untextured primitives, clear so that
// mipmaps keep the two apart, and a soft-edged disc that small circles are drawn with as one quad.
constexpr int KIT_CELL = 64;
// In texels: of the cell's half-width of 32 this leaves a margin of 8 clear texels, so filtering
// at the quad's edge does not cut the disc off hard.
constexpr float KIT_DISC_RADIUS = 24.0f;
// Centre of the first cell, texel 32 of 192, half a cell away from the clear one.
constexpr Vec2 KIT_WHITE_UV{0.5f / 3.0f, 0.5f};
// Room for a few frames of a busy scene before the streams take fresh storage.
constexpr std::size_t STREAM_BYTES = 8u << 20;

// A rectangle of whole target pixels, y down.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool operator==(const PixelBox&) const = default;
};

// Boxes that do not overlap give an empty box, not an inverted one: 0..10 with 20..30 gives x0 =
// 20 and x1 = max(10, 20) = 20. glScissor rejects negative sizes, so apply_clip relies on this.
PixelBox intersection(const PixelBox& a, const PixelBox& b) {
    const int x0 = std::max(a.x0, b.x0);
    const int y0 = std::max(a.y0, b.y0);
    return {x0, y0, std::max(std::min(a.x1, b.x1), x0), std::max(std::min(a.y1, b.y1), y0)};
}

// Enough segments for a curve of `radius` target pixels turning through `sweep` radians.
int curve_segments(float radius, float sweep) {
    // A chord turning through `step` strays radius * (1 - cos(step / 2)) from the arc; solving for
    // the tolerance gives the acos. At radius 100 the step is about 0.1414, so a full turn takes
    // 45 segments. At or below the tolerance any step will do, and acos is kept within its domain.
    const float step = radius > CURVE_TOLERANCE ? 2.0f * std::acos(1.0f - CURVE_TOLERANCE / radius) : TAU;
    const float wanted = std::ceil(std::abs(sweep) / std::max(step, 1e-3f));
    // The floor of 8 keeps tiny curves round. The cap bounds the vertex count, and a full turn
    // reaches it only at a radius of roughly 53,000 pixels.
    return std::clamp(static_cast<int>(wanted), 8, MAX_CURVE_SEGMENTS);
}

// The disc's edge fades over the texel its radius runs through.
Image kit_image() {
    // Everything starts clear, so the middle cell needs no writing.
    Image image(3 * KIT_CELL, KIT_CELL, Colour{0, 0, 0, 0});
    // The third cell spans x from 128 to 192, which puts the disc's centre at (160, 32).
    const float middle = KIT_CELL * 2.5f;
    for (int y = 0; y < KIT_CELL; ++y) {
        for (int x = 0; x < KIT_CELL; ++x) image.set_pixel(x, y, Colour{});
        for (int x = 2 * KIT_CELL; x < 3 * KIT_CELL; ++x) {
            const float distance = std::hypot(x + 0.5f - middle, y + 0.5f - KIT_CELL * 0.5f);
            // Measured from the texel's centre, opacity is full up to 23.5, half at 24 and zero
            // from 24.5 on.
            image.set_pixel(x, y, Colour{1, 1, 1, std::clamp(KIT_DISC_RADIUS + 0.5f - distance, 0.0f, 1.0f)});
        }
    }
    return image;
}

// Targets hold premultiplied colours; images hold straight ones.
void unpremultiply(Image& image) {
    std::vector<std::uint8_t>& bytes = image.bytes();
    for (std::size_t index = 0; index < bytes.size(); index += 4) {
        const unsigned alpha = bytes[index + 3];
        // Zero alpha would divide by zero, and at 255 both forms are equal.
        if (alpha == 0 || alpha == 255) continue;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            // Adding half the divisor rounds to nearest: a byte of 64 at alpha 128 gives (16320 +
            // 64) / 128 = 128.
            const unsigned straight = (bytes[index + channel] * 255 + alpha / 2) / alpha;
            // Additive blending raises colour but not alpha, so a channel may exceed its alpha:
            // 200 at alpha 100 gives 510, which must not wrap.
            bytes[index + channel] = static_cast<std::uint8_t>(std::min(straight, 255u));
        }
    }
}

// What one target's drawing keeps; the canvas keeps a stack of them, the window's at the bottom.
struct CanvasTarget {
    // Zero is the window's own framebuffer.
    GLuint framebuffer = 0;
    // Kept at 1 or more, as projection divides by both sizes.
    int width = 1;
    int height = 1;
    // Off-screen targets keep row 0 at the top, as images do; the window keeps it at the bottom.
    bool is_offscreen = false;
    // When false, submit throws the batch away, and clear and read_pixels leave GL alone.
    bool is_valid = true;
    // The transform while another target is drawn into, and those saved by push.
    Affine transform;
    // Held per target, so a pop inside an off-screen target cannot take a transform pushed outside
    // it.
    std::vector<Affine> saved_transforms;
    // Each box is already cut to the one below it, so only the last has to be applied.
    std::vector<PixelBox> clips;
    // Not owned; null selects the default shader.
    const Shader* shader = nullptr;
    Canvas::Blend blend = Canvas::Blend::ALPHA;
};

}  // namespace

struct Canvas::State {
    Shader default_shader;
    Texture kit;
    GLuint vertex_array = 0;
    StreamBuffer vertex_stream{GL_ARRAY_BUFFER, STREAM_BYTES};
    StreamBuffer index_stream{GL_ELEMENT_ARRAY_BUFFER, STREAM_BYTES / 2};
    CanvasBatch batch;
    // Never empty: the window's entry is replaced by begin_frame but not popped by end_target, so
    // target() can take the back unchecked.
    std::vector<CanvasTarget> targets{CanvasTarget{}};
    // Texture, shader revision and parameters of the pending batch, set by prepare and read when
    // it is drawn or compared.
    GLuint batch_texture = 0;
    unsigned int batch_revision = 0;
    std::vector<Shader::Parameter> batch_parameters;
    int draw_calls = 0;
    // The current target's transform, kept here rather than in the target: every primitive reads it.
    Affine current;
    // Scratch storage reused between shapes. add_mesh clears the mesh after copying it, and each
    // shape relies on finding it empty.
    StrokeBuilder::Mesh mesh;
    std::vector<Vec2> path;

    CanvasTarget& target() { return targets.back(); }
    const Affine& transform() const { return current; }
    const Shader& shader() {
        const Shader* chosen = target().shader;
        return chosen != nullptr && chosen->is_valid() ? *chosen : default_shader;
    }

    // Ends the batch when the next primitive needs another texture or changed shader parameters; a new batch
    // keeps the parameters of its start, since the program only gets them when the batch is drawn.
    void prepare(GLuint texture) {
        // Must come before batch_texture changes, because draw_batch binds that field. Callers
        // must also call prepare before next_vertex, since a submit restarts vertex numbering at
        // 0.
        if (texture != batch_texture || shader().revision() != batch_revision) submit();
        if (batch.is_empty()) batch_parameters = shader().parameters();
        batch_texture = texture;
        batch_revision = shader().revision();
    }

    // A rectangle through the transform, with texture coordinates from (u0, v0) at its origin to (u1, v1).
    void add_quad(FloatRect rect, float u0, float v0, float u1, float v1, std::uint32_t colour) {
        // Only the origin gets the translation; the two edges are directions. Three transformed
        // vectors then give all four corners, rotated and sheared rectangles included.
        const Affine& matrix = transform();
        const Vec2 origin = matrix.apply({rect.x, rect.y});
        const Vec2 across = matrix.apply_direction({rect.w, 0});
        const Vec2 down = matrix.apply_direction({0, rect.h});
        const std::uint32_t first = batch.next_vertex();
        Vertex* corners = batch.add_vertices(4);
        corners[0] = {origin.x, origin.y, u0, v0, colour};
        corners[1] = {origin.x + across.x, origin.y + across.y, u1, v0, colour};
        corners[2] = {origin.x + across.x + down.x, origin.y + across.y + down.y, u1, v1, colour};
        corners[3] = {origin.x + down.x, origin.y + down.y, u0, v1, colour};
        // Two triangles share the diagonal from corner 0 to corner 2. Winding may flip under a
        // mirroring transform, which is harmless because begin_frame turns culling off.
        std::uint32_t* triangles = batch.add_indices(6);
        triangles[0] = first;
        triangles[1] = first + 1;
        triangles[2] = first + 2;
        triangles[3] = first;
        triangles[4] = first + 2;
        triangles[5] = first + 3;
    }

    void add_rect(FloatRect rect, std::uint32_t colour) {
        prepare(kit.gl_name());
        add_quad(rect, KIT_WHITE_UV.x, KIT_WHITE_UV.y, KIT_WHITE_UV.x, KIT_WHITE_UV.y, colour);
    }

    // A circle small on the target as the kit's disc on one quad.
    void add_disc(Vec2 centre, float radius, std::uint32_t colour) {
        prepare(kit.gl_name());
        // The quad covers the whole cell, margin included, so it is 32/24 larger than the disc: a
        // radius of 12 needs a half-size of 16.
        const float half = radius * (KIT_CELL * 0.5f) / KIT_DISC_RADIUS;
        add_quad({centre.x - half, centre.y - half, 2 * half, 2 * half}, 2.0f / 3.0f, 0, 1, 1, colour);
    }

    // Sends the coverage mesh as untextured triangles in `colour`.
    void add_mesh(Colour colour) {
        prepare(kit.gl_name());
        const std::uint32_t first = batch.next_vertex();
        Vertex* out = batch.add_vertices(mesh.points.size());
        const Affine& matrix = transform();
        for (std::size_t index = 0; index < mesh.points.size(); ++index) {
            const Vec2 point = matrix.apply(mesh.points[index]);
            // Coverage scales only the opacity, so smoothed edges need no shader of their own.
            const std::uint32_t packed = colour.with_alpha(colour.a * mesh.coverage[index]).packed();
            out[index] = {point.x, point.y, KIT_WHITE_UV.x, KIT_WHITE_UV.y, packed};
        }
        std::uint32_t* triangles = batch.add_indices(mesh.indices.size());
        // Mesh indices count from the mesh's own first point and are shifted to where its vertices
        // landed in the batch.
        for (const std::uint32_t index : mesh.indices) *triangles++ = first + index;
        mesh.clear();
    }

    // One target pixel in drawing units; zero when the transform flattens everything.
    float feather() {
        // Dividing by the scale cancels the later transform: at scale 2 the feather is 0.5 units,
        // which becomes one pixel again.
        const float scale = transform().average_scale();
        return scale > 0 ? FEATHER_PIXELS / scale : 0.0f;
    }

    // Fills `path` with points on the ellipse from `start` to `end`, both included unless it closes.
    void trace_ellipse(Vec2 centre, Vec2 radii, float start, float end, bool closed) {
        const float sweep = end - start;
        // The larger radius sets the count, scaled to target pixels, so a zoomed-in shape gets
        // more segments.
        const int segments = curve_segments(std::max(radii.x, radii.y) * transform().average_scale(), sweep);
        path.clear();
        // A closed outline leaves out the end point, which would repeat the first; an open one
        // needs it to reach `end`.
        const int points = closed ? segments : segments + 1;
        for (int index = 0; index < points; ++index) {
            // Computed from the index rather than by adding steps, so rounding errors do not build
            // up along the curve.
            const float angle = start + sweep * static_cast<float>(index) / static_cast<float>(segments);
            path.push_back({centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle)});
        }
    }

    void projection(float (&matrix)[16]) {
        const CanvasTarget& current = target();
        // In the window y = 0 maps to +1, the top of clip space. Off-screen it maps to -1, which
        // is the framebuffer's row 0.
        const float flip = current.is_offscreen ? 1.0f : -1.0f;
        // Column by column, with the translation in the last four values. For a width of 800, x =
        // 0 gives -1 and x = 800 gives 2 - 1 = 1.
        const float values[16] = {2.0f / current.width,
                                  0,
                                  0,
                                  0,
                                  0,
                                  flip * 2.0f / current.height,
                                  0,
                                  0,
                                  0,
                                  0,
                                  1,
                                  0,
                                  -1,
                                  -flip,
                                  0,
                                  1};
        std::copy(std::begin(values), std::end(values), std::begin(matrix));
    }

    void apply_clip() {
        const CanvasTarget& current = target();
        if (current.clips.empty()) {
            // The scissor test is context state and would otherwise stay on from an earlier batch.
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        const PixelBox& box = current.clips.back();
        // glScissor counts from framebuffer row 0, the bottom in the window: with height 600, a
        // box from y = 10 to 110 starts at 490.
        const int bottom = current.is_offscreen ? box.y0 : current.height - box.y1;
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x0, bottom, box.x1 - box.x0, box.y1 - box.y0);
    }

    void apply_blend() {
        glEnable(GL_BLEND);
        // Fragments arrive premultiplied.
        if (target().blend == Blend::ADD) {
            // Colours add up while the target's alpha stays as it was.
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }

    void submit() {
        if (batch.is_empty()) return;
        // The batch is cleared even for an invalid target; otherwise its primitives would turn up
        // on the next one.
        if (target().is_valid) draw_batch();
        batch.clear();
    }

    void draw_batch() {
        // Bound first because the index buffer binding and the attribute pointers belong to the
        // vertex array.
        glBindVertexArray(vertex_array);
        const std::size_t vertex_start =
            vertex_stream.append(batch.vertices(), batch.vertex_count() * sizeof(Vertex));
        // Each batch lands at a new offset in the stream. Pointing the attributes there lets the
        // indices count from 0 in every batch.
        point_attributes(vertex_start);
        const std::size_t index_start =
            index_stream.append(batch.indices(), batch.index_count() * sizeof(std::uint32_t));
        float matrix[16];
        projection(matrix);
        // Uses the parameters saved at the batch's start; the shader's present ones may already
        // belong to the next batch.
        shader().bind(matrix, batch_parameters);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batch_texture);
        apply_blend();
        apply_clip();
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.index_count()), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(index_start));
        ++draw_calls;
    }

    void bind_target() {
        // Has to follow every change of the stack's top, since draw_batch draws into whatever
        // framebuffer is bound.
        glBindFramebuffer(GL_FRAMEBUFFER, target().framebuffer);
        glViewport(0, 0, target().width, target().height);
    }

    // The vertex layout of vertex.h, starting `start` bytes into the vertex stream.
    void point_attributes(std::size_t start) {
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        const auto at = [start](std::size_t offset) { return reinterpret_cast<const void*>(start + offset); };
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, colour)));
    }

    void create_vertex_array() {
        glGenVertexArrays(1, &vertex_array);
        glBindVertexArray(vertex_array);
        vertex_stream.bind();
        // Bound while the vertex array is, which makes the array remember it as its index buffer.
        index_stream.bind();
        for (GLuint location = 0; location < 3; ++location) glEnableVertexAttribArray(location);
        point_attributes(0);
        glBindVertexArray(0);
    }
};

Canvas::Canvas() : _state(std::make_unique<State>()) {
    _state->default_shader =
        Shader::from_sources(Shader::default_vertex_body(), Shader::default_fragment_body(), "canvas");
    _state->kit = Texture(kit_image(), TextureOptions{.linear = true, .mipmaps = true});
    _state->create_vertex_array();
}

// Runs before `_state` is destroyed, while the name is still at hand; the GL context must still be
// current.
Canvas::~Canvas() { glDeleteVertexArrays(1, &_state->vertex_array); }

void Canvas::begin_frame(int width, int height) {
    // Leftover primitives go to the old target, with its state and in the old frame's draw count,
    // before all of that is reset.
    _state->submit();
    CanvasTarget window;
    window.width = std::max(width, 1);
    window.height = std::max(height, 1);
    // Replaces the whole stack, dropping unfinished off-screen targets along with clips, saved
    // transforms, shader and blend.
    _state->targets.assign(1, window);
    _state->current = Affine{};
    _state->draw_calls = 0;
    _state->bind_target();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void Canvas::end_frame() { _state->submit(); }

void Canvas::begin_target(RenderTarget& target) {
    _state->submit();
    CanvasTarget offscreen;
    offscreen.framebuffer = target.gl_framebuffer();
    offscreen.width = std::max(target.width(), 1);
    offscreen.height = std::max(target.height(), 1);
    offscreen.is_offscreen = true;
    offscreen.is_valid = target.is_valid();
    // Stored in the outer target before the push, as target() means the new one afterwards.
    // end_target reads it back.
    _state->target().transform = _state->current;
    _state->targets.push_back(offscreen);
    _state->current = Affine{};
    _state->bind_target();
}

void Canvas::end_target() {
    // An unmatched call does nothing, so the window's entry stays.
    if (_state->targets.size() < 2) return;
    _state->submit();
    _state->targets.pop_back();
    _state->current = _state->target().transform;
    _state->bind_target();
}

void Canvas::clear(Colour colour) {
    // Draws earlier primitives first; left in the batch, they would appear on top of the cleared
    // colour.
    _state->submit();
    if (!_state->target().is_valid) return;
    // glClear obeys the scissor box. The next draw_batch sets the clip again.
    glDisable(GL_SCISSOR_TEST);
    // Targets hold premultiplied colours.
    glClearColor(colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Canvas::flush() { _state->submit(); }

Vec2 Canvas::target_size() const {
    return {static_cast<float>(_state->target().width), static_cast<float>(_state->target().height)};
}

void Canvas::push() { _state->target().saved_transforms.push_back(_state->current); }

void Canvas::pop() {
    std::vector<Affine>& saved = _state->target().saved_transforms;
    // A pop without a push leaves the transform unchanged.
    if (saved.empty()) return;
    _state->current = saved.back();
    saved.pop_back();
}

void Canvas::translate(Vec2 offset) { transform(Affine::translation(offset)); }

void Canvas::rotate(float radians) { transform(Affine::rotation(radians)); }

void Canvas::scale(Vec2 factors) { transform(Affine::scaling(factors)); }

void Canvas::shear(Vec2 factors) { transform(Affine::shearing(factors)); }

// The new transform acts on points before the current one: after translating by 10 and scaling by
// 2, x = 1 lands at 1 * 2 + 10 = 12.
void Canvas::transform(const Affine& transform) { _state->current = _state->current * transform; }

void Canvas::set_transform(const Affine& transform) { _state->current = transform; }

const Affine& Canvas::current_transform() const { return _state->transform(); }

void Canvas::push_clip(FloatRect rect) {
    const Affine& matrix = _state->transform();
    const Vec2 corners[4] = {matrix.apply({rect.x, rect.y}), matrix.apply({rect.x + rect.w, rect.y}),
                             matrix.apply({rect.x, rect.y + rect.h}), matrix.apply(rect.end())};
    // A rotated rectangle cannot be a scissor box, so the clip is the upright box around its four
    // corners.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& corner : corners) {
        x0 = std::min(x0, corner.x);
        x1 = std::max(x1, corner.x);
        y0 = std::min(y0, corner.y);
        y1 = std::max(y1, corner.y);
    }
    CanvasTarget& target = _state->target();
    const PixelBox whole{0, 0, target.width, target.height};
    const PixelBox outer = target.clips.empty() ? whole : target.clips.back();
    // Edges are rounded, not sizes, so clips sharing an edge meet without gap or overlap.
    const PixelBox box{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                       static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1))};
    // Queued primitives belong to the old clip, which is read only when they are drawn.
    _state->submit();
    target.clips.push_back(intersection(outer, box));
}

void Canvas::pop_clip() {
    if (_state->target().clips.empty()) return;
    _state->submit();
    _state->target().clips.pop_back();
}

void Canvas::set_shader(const Shader* shader) {
    // Setting the same shader again does not split the batch; changed parameters are noticed by
    // prepare.
    if (shader == _state->target().shader) return;
    _state->submit();
    _state->target().shader = shader;
}

void Canvas::set_blend(Blend blend) {
    if (blend == _state->target().blend) return;
    _state->submit();
    _state->target().blend = blend;
}

void Canvas::draw_line(Vec2 from, Vec2 to, float width, Colour colour) {
    const Vec2 points[2] = {from, to};
    draw_polyline(points, width, colour);
}

void Canvas::draw_polyline(std::span<const Vec2> points, float width, Colour colour, bool closed) {
    // The feather is in drawing units because the mesh is transformed only afterwards, in
    // add_mesh.
    StrokeBuilder::add_stroke(points, closed, width, _state->feather(), _state->mesh);
    _state->add_mesh(colour);
}

void Canvas::fill_rect(FloatRect rect, Colour colour) { _state->add_rect(rect, colour.packed()); }

void Canvas::draw_rect(FloatRect rect, float width, Colour colour) {
    // Bands stop at the middle: a 10 x 4 rectangle with width 3 gets min(3, 5, 2) = 2, and the top
    // and bottom bands fill it.
    const float band = std::min({width, rect.w * 0.5f, rect.h * 0.5f});
    if (band <= 0) return;
    const std::uint32_t packed = colour.packed();
    _state->add_rect({rect.x, rect.y, rect.w, band}, packed);
    _state->add_rect({rect.x, rect.y + rect.h - band, rect.w, band}, packed);
    // The side bands fit between the other two, so translucent corners are not blended twice.
    _state->add_rect({rect.x, rect.y + band, band, rect.h - 2 * band}, packed);
    _state->add_rect({rect.x + rect.w - band, rect.y + band, band, rect.h - 2 * band}, packed);
}

void Canvas::fill_circle(Vec2 centre, float radius, Colour colour) {
    if (radius <= 0) return;
    // A figure's many small round parts would otherwise cost two dozen triangles each.
    if (radius * _state->transform().average_scale() <= KIT_DISC_RADIUS) {
        // Half a pixel more puts the edge where a traced circle's rim fades to half.
        _state->add_disc(centre, radius + 0.5f * _state->feather(), colour.packed());
        return;
    }
    _state->trace_ellipse(centre, {radius, radius}, 0, TAU, true);
    fill_polygon(_state->path, colour);
}

void Canvas::draw_arc(Vec2 centre, float radius, float start, float end, float width, Colour colour) {
    if (radius <= 0) return;
    _state->trace_ellipse(centre, {radius, radius}, start, end, false);
    StrokeBuilder::add_stroke(_state->path, false, width, _state->feather(), _state->mesh);
    _state->add_mesh(colour);
}

void Canvas::draw_ring(Vec2 centre, Vec2 radii, float width, Colour colour) {
    const float thickness = std::min({width, radii.x, radii.y});
    if (thickness <= 0) return;
    // Strokes spread half their width to each side of the path. Radii 20 x 10 with width 4 trace
    // 18 x 8, giving a band from 16 x 6 to 20 x 10.
    const Vec2 middle{radii.x - thickness * 0.5f, radii.y - thickness * 0.5f};
    _state->trace_ellipse(centre, middle, 0, TAU, true);
    StrokeBuilder::add_stroke(_state->path, true, thickness, _state->feather(), _state->mesh);
    _state->add_mesh(colour);
}

void Canvas::fill_polygon(std::span<const Vec2> points, Colour colour) {
    if (points.size() < 3) return;
    StrokeBuilder::Mesh& mesh = _state->mesh;
    mesh.points.assign(points.begin(), points.end());
    mesh.coverage.assign(points.size(), 1.0f);
    if (PolygonTriangulator::is_convex(points)) {
        // A fan from point 0: four points give the triangles 0, 1, 2 and 0, 2, 3.
        for (std::uint32_t corner = 1; corner + 1 < points.size(); ++corner) {
            mesh.indices.insert(mesh.indices.end(), {0, corner, corner + 1});
        }
    } else {
        PolygonTriangulator::triangulate(points, mesh.indices);
    }
    // Follows the fill because the mesh's first points must be the polygon's own, which the
    // indices above refer to.
    StrokeBuilder::add_rim(points, _state->feather(), mesh);
    _state->add_mesh(colour);
}

void Canvas::draw_texture(const Texture& texture, FloatRect dest, FloatRect source, Colour modulate) {
    // An invalid texture shows as a plain rectangle in the modulating colour.
    if (!texture.is_valid()) {
        fill_rect(dest, modulate);
        return;
    }
    _state->prepare(texture.gl_name());
    const float width = static_cast<float>(texture.width());
    const float height = static_cast<float>(texture.height());
    // Texels become fractions of the texture: a source x of 32 and width of 32 in a 64-texel
    // texture give u from 0.5 to 1.
    _state->add_quad(dest, source.x / width, source.y / height, (source.x + source.w) / width,
                     (source.y + source.h) / height, modulate.packed());
}

void Canvas::draw_texture(const Texture& texture, FloatRect dest, Colour modulate) {
    draw_texture(texture, dest,
                 {0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())}, modulate);
}

void Canvas::draw_triangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                            const Texture* texture) {
    const bool is_textured = texture != nullptr && texture->is_valid();
    _state->prepare(is_textured ? texture->gl_name() : _state->kit.gl_name());
    const std::uint32_t first = _state->batch.next_vertex();
    Vertex* out = _state->batch.add_vertices(vertices.size());
    const Affine& matrix = _state->transform();
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        Vertex vertex = vertices[index];
        const Vec2 point = matrix.apply({vertex.x, vertex.y});
        vertex.x = point.x;
        vertex.y = point.y;
        if (!is_textured) {
            vertex.u = KIT_WHITE_UV.x;
            vertex.v = KIT_WHITE_UV.y;
        }
        out[index] = vertex;
    }
    // A triangle that names a vertex it was not given is dropped rather than read out of bounds.
    for (std::size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
        const std::uint32_t a = indices[corner], b = indices[corner + 1], c = indices[corner + 2];
        // Checked against the caller's own count, before `first` is added; later the index could
        // hit another primitive's vertex unnoticed.
        if (std::max({a, b, c}) >= vertices.size()) continue;
        std::uint32_t* triangle = _state->batch.add_indices(3);
        triangle[0] = first + a;
        triangle[1] = first + b;
        triangle[2] = first + c;
    }
}

Image Canvas::read_pixels() {
    _state->submit();
    const CanvasTarget& target = _state->target();
    Image image(target.width, target.height);
    if (!target.is_valid) return image;
    // RGBA rows are multiples of 4 bytes, so this alignment adds no padding between them.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes().data());
    // glReadPixels delivers framebuffer row 0 first, which is the bottom row only in the window.
    if (!target.is_offscreen) image.flip_rows();
    unpremultiply(image);
    return image;
}

int Canvas::draw_calls() const { return _state->draw_calls; }

}  // namespace foldwick
