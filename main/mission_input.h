#pragma once

#include "platform/core/input_event.h"
#include "platform/gfx/vec2.h"

namespace foldwick {

class Game;
class Hud;
class MissionPresentation;

// Routes one mission's input. The HUD sees every event first; what it did not consume goes to the open
// overlay's keys (the nuke question, the briefing, the flight, the settings, the pause menu) or else to the
// mission's keys and clicks, then to the camera. Pointer motion and button releases reach the camera
// even when the HUD consumed them, so that a drag or an edge scroll never outlives the pointer that
// made it. System requests go straight to the controller. Remembers where the pointer was last seen and how
// large the viewport is. The controller, the HUD and the presentation must outlive it.
class MissionInput {
public:
    // Routing for `game`, whose HUD is `hud` and whose camera belongs to `presentation`.
    MissionInput(Game& game, Hud& hud, MissionPresentation& presentation);
    MissionInput(const MissionInput&) = delete;
    MissionInput& operator=(const MissionInput&) = delete;

    // Routes `event`; true when something used it.
    bool handle(const InputEvent& event);
    // The pointer's last position in screen pixels.
    Vec2 pointer() const { return _pointer; }
    // The viewport's last size in screen pixels.
    Vec2 viewport() const { return _viewport; }

private:
    bool handle_system(const InputEvent& event);
    bool handle_mission(const InputEvent& event);
    bool handle_overlays(const InputEvent& event);
    bool handle_key(const InputEvent& event);

    Game& _game;
    Hud& _hud;
    MissionPresentation& _presentation;
    Vec2 _pointer;
    Vec2 _viewport;
};

}  // namespace foldwick
