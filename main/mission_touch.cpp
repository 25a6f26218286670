/*
 * Finds the mimble a finger means by comparing screen distances, and keeps the resting finger's
 * point up to date through a callback from the gestures.
 */
#include "main/mission_touch.h"

#include <cmath>
#include <limits>

#include "sim/level_sim.h"
#include "view/paper_camera.h"

namespace foldwick {

MissionTouch::MissionTouch(PaperCamera& camera) : controls(camera), _camera(camera) {
    // The callback holds this object's address, so the object must stay where it was built.
    controls.preview = [this](std::optional<Vec2> point) { preview = point; };
}

const Mimble* MissionTouch::target_at(const LevelSim& sim, Vec2 screen, float reach,
                                      std::optional<Skill> skill) const {
    const Mimble* able = nullptr;
    const Mimble* any = nullptr;
    float able_distance = std::numeric_limits<float>::infinity();
    float any_distance = able_distance;
    for (const Mimble& mimble : sim.mimbles()) {
        if (mimble.removed) continue;
        const Vec2 point = _camera.logic_to_screen(
            {static_cast<float>(mimble.x) + 0.5f, static_cast<float>(mimble.y) - AIM_HEIGHT});
        // Measured after the camera's transform, so the reach stays the same size on screen at any
        // zoom.
        const float distance = std::hypot(point.x - screen.x, point.y - screen.y);
        if (distance >= reach) continue;
        if (skill && sim.can_assign(mimble, *skill) && distance < able_distance) {
            able = &mimble;
            able_distance = distance;
        }
        if (!LevelSim::is_dying(mimble.state) && distance < any_distance) {
            any = &mimble;
            any_distance = distance;
        }
    }
    // Ability beats nearness: with a reach of 30, an able mimble 25 away wins over an unable one 5
    // away.
    return able != nullptr ? able : any;
}

bool MissionTouch::on_minimap(Vec2 screen, std::optional<FloatRect> minimap) {
    return minimap && minimap->contains(screen);
}

}  // namespace foldwick
