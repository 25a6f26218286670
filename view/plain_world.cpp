/*
 * Shows a level without paper scenery. setup fills the markers from the level definition and
 * leaves the other views to rebind, which also serves a rebuilt simulation. In a frame,
 * update_frame passes on events and the tick fraction, update advances the camera and effects in
 * real time, and draw paints under one camera transform.
 */
#include "view/plain_world.h"

#include <optional>

#include "level_tools/level_definition.h"
#include "platform/gfx/canvas.h"
#include "sim/level_sim.h"

namespace foldwick {

void PlainWorld::setup(const LevelDefinition& level, const LevelSim& sim) {
    markers.setup(level);
    rebind(sim);
    const Point size = level.properties.size;
    const std::vector<Point>& hatches = sim.spec().hatches;
    const Vec2 focus =
        hatches.empty() ? Vec2{size.x / 2.0f, size.y / 2.0f}
                        : Vec2{static_cast<float>(hatches.front().x), static_cast<float>(hatches.front().y)};
    camera.setup({static_cast<float>(size.x), static_cast<float>(size.y)}, focus);
}

// Markers and camera are left alone; effects of the old simulation are dropped.
void PlainWorld::rebind(const LevelSim& sim) {
    terrain.setup(sim.mask());
    mimbles.setup(sim);
    fx.clear();
}

void PlainWorld::update_frame(std::span<const SimEvent> events, float alpha) {
    fx.handle_events(events);
    mimbles.alpha = alpha;
}

void PlainWorld::highlight(const Mimble* hovered) {
    mimbles.hovered = hovered == nullptr ? std::nullopt : std::optional<int>(hovered->id);
}

void PlainWorld::set_paddings(float top, float bottom) {
    camera.top_padding = top;
    camera.bottom_padding = bottom;
}

void PlainWorld::update(float delta) {
    camera.update(delta);
    terrain.update();
    fx.update(delta);
}

void PlainWorld::draw(Canvas& canvas, TextRenderer* text) {
    canvas.clear(BACKDROP);
    canvas.push();
    canvas.set_transform(camera.transform());
    markers.draw(canvas);
    terrain.draw(canvas);
    mimbles.draw(canvas, text);
    fx.draw(canvas);
    // Gives the caller back the transform it had.
    canvas.pop();
}

}  // namespace foldwick
