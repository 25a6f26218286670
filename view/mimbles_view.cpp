/*
 * Builds a vector sketch of the simulation's mimbles from lines, boxes and circles and hands it to
 * the painter. `sketch` places each figure between two ticks with `screen_pos`, and
 * `sketch_figure` picks its parts by state: a splat, a shrinking body, or a body with arms and
 * perhaps a countdown. Offsets are in logic pixels from the feet point, with negative y upwards,
 * and sideways ones are multiplied by the facing where the pose has a front. The simulation is
 * only read, and the sketch is built anew for every `draw`.
 */
#include "view/mimbles_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/gfx/canvas.h"
#include "sim/level_sim.h"
#include "sim/sim_const.h"
#include "view/sketch_painter.h"

namespace foldwick {

namespace {

constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
constexpr Colour EYE{0.1f, 0.1f, 0.15f, 1.0f};
constexpr Colour COUNTDOWN = Colour::from_rgba8(0xff, 0xe2, 0x97);

// The cast avoids integer division: 5 of 20 gives 0.25, and 25 of 20 is held at 1. `total` must
// not be zero.
float ratio(int ticks, int total) { return std::clamp(static_cast<float>(ticks) / total, 0.0f, 1.0f); }

void line(Sketch& out, Vec2 from, Vec2 to, Colour colour, float width) {
    out.shapes.emplace_back(Sketch::Line{from, to, width, colour});
}

void box(Sketch& out, Vec2 corner, Vec2 size, Colour colour) {
    out.shapes.emplace_back(Sketch::FilledRect{{corner.x, corner.y, size.x, size.y}, colour});
}

void circle(Sketch& out, Vec2 centre, float radius, Colour colour) {
    out.shapes.emplace_back(Sketch::Circle{centre, radius, colour});
}

}  // namespace

void MimblesView::setup(const LevelSim& level_sim) {
    _sim = &level_sim;
    // The id belongs to the previous simulation and could match an unrelated mimble in the new
    // one.
    hovered.reset();
}

Vec2 MimblesView::screen_pos(const Mimble& mimble) const {
    // Going from x 10 to 11 at `alpha` 0.5 gives 10.5, plus 0.5 for the column's middle, so 11.
    return {mimble.prev_x + (mimble.x - mimble.prev_x) * alpha + 0.5f,
            mimble.prev_y + (mimble.y - mimble.prev_y) * alpha};
}

Sketch MimblesView::sketch() const {
    Sketch out;
    if (_sim == nullptr) return out;
    // Adding `alpha` keeps the limbs moving smoothly between ticks.
    const float t = _sim->tick_count() + alpha;
    for (const Mimble& mimble : _sim->mimbles()) {
        if (!mimble.removed) sketch_figure(mimble, screen_pos(mimble), t, out);
    }
    if (const Mimble* mimble = hovered_mimble()) {
        // The box is centred on the figure, 4.5 to either side, and runs from 12.5 above the feet
        // to 1 below them.
        const Vec2 corner = screen_pos(*mimble) + Vec2{-4.5f, -12.5f};
        out.shapes.emplace_back(Sketch::Outline{{corner.x, corner.y, 9.0f, 13.5f}, 0.4f, HIGHLIGHT});
    }
    return out;
}

void MimblesView::draw(Canvas& canvas, TextRenderer* text) const {
    SketchPainter::paint(sketch(), canvas, text);
}

void MimblesView::sketch_figure(const Mimble& mimble, Vec2 p, float t, Sketch& out) {
    // A direction of 0 counts as facing right.
    const float d = mimble.dir < 0 ? -1.0f : 1.0f;
    if (mimble.state == State::SPLATTING) {
        _draw_splat(mimble, p, d, out);
        return;
    }
    if (mimble.state == State::EXITING) {
        // The size falls from 1 to 0 over `EXIT_TICKS`, and the early return leaves out arms and
        // countdown.
        _draw_body(p, d, 0.0f, 1.0f - ratio(mimble.state_ticks, SimConst::EXIT_TICKS), out);
        return;
    }
    const bool strides = mimble.state == State::WALKER || mimble.state == State::CLIMBER;
    // One stride cycle takes 8 ticks. At t = 2 the sine is 1, so the feet stand at 0.3 and -0.3
    // and have crossed.
    _draw_body(p, d, strides ? std::sin(t * TAU / 8.0f) * 1.1f : 0.0f, 1.0f, out);
    if (mimble.bomb_ticks > 0) _draw_countdown(mimble, p, out);
    _draw_arms(mimble, p, d, t, out);
}

void MimblesView::_draw_splat(const Mimble& mimble, Vec2 p, float d, Sketch& out) {
    const float k = ratio(mimble.state_ticks, SimConst::SPLAT_TICKS);
    // The left edge moves out by k while the width grows by 2k, so the puddle spreads evenly from
    // 6 to 8 pixels wide.
    box(out, p + Vec2{-3.0f - k, -1.2f}, {6.0f + 2.0f * k, 1.2f}, ROBE);
    circle(out, p + Vec2{2.5f * d, -1.4f}, 1.2f, SKIN);
    circle(out, p + Vec2{3.3f * d, -1.8f}, 1.0f, HAIR);
}

// `size` shrinks every offset and width about the feet, for a mimble stepping into an exit.
void MimblesView::_draw_body(Vec2 p, float d, float stride, float size, Sketch& out) {
    const auto at = [p, size](float x, float y) { return p + Vec2{x, y} * size; };
    line(out, at(-0.8f, -3.2f), at(-0.8f + stride, 0.0f), ROBE_DARK, 1.1f * size);
    line(out, at(0.8f, -3.2f), at(0.8f - stride, 0.0f), ROBE_DARK, 1.1f * size);
    box(out, at(-1.7f, -7.6f), Vec2{3.4f, 4.8f} * size, ROBE);
    const Vec2 head{0.4f * d, -8.9f};
    circle(out, at(head.x, head.y), 1.6f * size, SKIN);
    // Hair sits behind the head's centre and the eye ahead of it, which shows the facing: at x
    // -0.2 and 1.3 when facing right, 0.2 and -1.3 when facing left.
    circle(out, at(head.x - 0.6f * d, head.y - 1.0f), 1.45f * size, HAIR);
    circle(out, at(head.x + 0.9f * d, head.y), 0.3f * size, EYE);
}

void MimblesView::_draw_countdown(const Mimble& mimble, Vec2 p, Sketch& out) {
    // Rounds up, so a single remaining tick still shows 1, and one tick more than a full second
    // shows 2.
    const int seconds = (mimble.bomb_ticks + SimConst::TICKS_PER_SECOND - 1) / SimConst::TICKS_PER_SECOND;
    out.shapes.emplace_back(Sketch::Text{std::to_string(seconds), p + Vec2{-2.0f, -15.0f}, 8.0f, COUNTDOWN});
}

void MimblesView::_draw_arms(const Mimble& mimble, Vec2 p, float d, float t, Sketch& out) {
    // The shoulder point, from which the arm poses are measured.
    const Vec2 s = p + Vec2{0.0f, -6.5f};
    switch (mimble.state) {
        case State::FALLER:
        case State::CLIMBER:
        case State::FLOATER:
            line(out, s, s + Vec2{-1.8f, -3.0f}, SKIN, 0.8f);
            line(out, s, s + Vec2{1.8f, -3.0f}, SKIN, 0.8f);
            if (mimble.state == State::FLOATER) _draw_canopy(p, s, out);
            return;
        case State::BLOCKER:
            line(out, s + Vec2{-4.0f, 0.0f}, s + Vec2{4.0f, 0.0f}, SKIN, 0.9f);
            return;
        case State::DIGGER: {
            // The handle's end and the blade share this offset, so the tool moves as one piece,
            // once up and down in 4 ticks.
            const float bob = std::sin(t * TAU / 4.0f);
            line(out, s, p + Vec2{1.5f * d, -1.0f + bob}, TOOL, 0.8f);
            box(out, p + Vec2{1.0f * d - 1.0f, -0.5f + bob}, {2.0f, 1.2f}, TOOL);
            return;
        }
        case State::BUILDER:
            line(out, s, s + Vec2{2.5f * d, 1.5f}, SKIN, 0.8f);
            // The brick is 3 wide and starts 1.5 before the hand, so it stays centred on the hand
            // in both directions.
            box(out, s + Vec2{2.5f * d - 1.5f, 1.0f}, {3.0f, 1.2f}, BRICK);
            return;
        case State::BASHER: {
            // The absolute value makes the fist move forward only, reaching 2 to 4.5 pixels, with
            // a punch every 2 ticks.
            const float punch = std::abs(std::sin(t * TAU / 4.0f)) * 2.5f;
            line(out, s, s + Vec2{(2.0f + punch) * d, 0.5f}, SKIN, 0.9f);
            return;
        }
        case State::MINER: {
            // Runs on the mimble's own state ticks rather than `t`, so one full swing matches one
            // mining step.
            const float swing = std::sin(mimble.state_ticks * TAU / SimConst::MINER_TICKS_PER_STEP);
            line(out, s, p + Vec2{4.0f * d, -2.0f + 2.0f * swing}, TOOL, 0.8f);
            return;
        }
        case State::SHRUGGING:
            line(out, s, s + Vec2{-2.2f, -1.2f}, SKIN, 0.8f);
            line(out, s, s + Vec2{2.2f, -1.2f}, SKIN, 0.8f);
            return;
        default:
            // The arm swings with the same 8-tick period as the walking legs.
            line(out, s, s + Vec2{std::sin(t * TAU / 8.0f) * 1.2f * d, 3.0f}, SKIN, 0.8f);
            return;
    }
}

void MimblesView::_draw_canopy(Vec2 p, Vec2 shoulder, Sketch& out) {
    constexpr int POINTS = 12;
    const Vec2 centre = p + Vec2{0.0f, -17.0f};
    Sketch::Polyline arc{{}, 1.4f, BRICK};
    for (int index = 0; index < POINTS; ++index) {
        // The angle runs from pi to 2 pi, where the sine is negative, so the arc bulges upwards.
        // Dividing by `POINTS - 1` puts the last point exactly on the right rim.
        const float angle = std::numbers::pi_v<float> * (1.0f + static_cast<float>(index) / (POINTS - 1));
        arc.points.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * 6.0f);
    }
    out.shapes.emplace_back(std::move(arc));
    // The cords start at the arc's two ends, 6 to either side and 17 above the feet.
    for (const float side : {-1.0f, 1.0f}) line(out, p + Vec2{6.0f * side, -17.0f}, shoulder, TOOL, 0.4f);
}

const Mimble* MimblesView::hovered_mimble() const {
    if (_sim == nullptr || !hovered) return nullptr;
    const auto& mimbles = _sim->mimbles();
    const auto found =
        std::find_if(mimbles.begin(), mimbles.end(), [this](const Mimble& m) { return m.id == *hovered; });
    // An id that is not found, or whose mimble was removed, gives null, so a stale `hovered` draws
    // no outline.
    return found == mimbles.end() || found->removed ? nullptr : &*found;
}

}  // namespace foldwick
