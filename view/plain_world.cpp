#include "view/plain_world.h"

#include "level_tools/level_definition.h"
#include "platform/gfx/canvas.h"
#include "sim/level_sim.h"

namespace foldwick {

void PlainWorld::load(const LevelDefinition& level, const LevelSim& sim, Vec2 focus) {
    markers.setup(level);
    rebind(sim);
    const Point size = level.properties.size;
    camera.setup({static_cast<float>(size.x), static_cast<float>(size.y)}, focus);
}

void PlainWorld::rebind(const LevelSim& sim) {
    terrain.setup(sim.mask());
    mimbles.setup(sim);
    fx.clear();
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
    canvas.pop();
}

}  // namespace foldwick
