#pragma once

#include <optional>

#include "platform/gfx/float_rect.h"
#include "platform/gfx/vec2.h"
#include "sim/mimble.h"
#include "view/touch_controls.h"

namespace foldwick {

class LevelSim;
class PaperCamera;

// A mission's fingers on the paper presentation: the gestures, the point of a finger resting on the play
// field, and which mimble a finger means.
class MissionTouch {
public:
    // Logic pixels above a mimble's feet that a finger aims at.
    static constexpr float AIM_HEIGHT = 5.0f;

    // Gestures moving `camera`, which must outlive them.
    explicit MissionTouch(PaperCamera& camera);
    MissionTouch(const MissionTouch&) = delete;
    MissionTouch& operator=(const MissionTouch&) = delete;

    TouchControls controls;
    // Where a single finger rests, or none.
    std::optional<Vec2> preview;

    // The mimble a finger at `screen` means within `reach` screen pixels: the nearest that can take
    // `skill`, else the nearest that is not dying, else none.
    const Mimble* target_at(const LevelSim& sim, Vec2 screen, float reach, std::optional<Skill> skill) const;
    // Whether a press at `screen` is left to the minimap's screen rectangle `minimap`.
    static bool on_minimap(Vec2 screen, std::optional<FloatRect> minimap);

private:
    PaperCamera& _camera;
};

}  // namespace foldwick
