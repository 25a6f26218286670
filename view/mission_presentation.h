#pragma once

#include <span>
#include <string_view>

#include "platform/core/input_event.h"
#include "platform/gfx/vec2.h"
#include "sim/sim_event.h"

namespace foldwick {

class LevelDefinition;
class LevelSim;
class PaperCamera;
struct Mimble;

// What the mission controller asks of whatever draws a running level: binding to a simulation, the
// frame's events and tick fraction, the hovered mimble, the camera's input and its mapping between
// screen and logic pixels. The presentation reads the simulation and never changes it; the mission
// scene owns it and draws it, and it must outlive the controller.
class MissionPresentation {
public:
    virtual ~MissionPresentation() = default;

    // Binds to a freshly loaded level and its simulation and puts the view on the level's start.
    virtual void setup(const LevelDefinition& level, const LevelSim& sim) = 0;
    // Binds to a rebuilt simulation (after a rewind) without moving the view.
    virtual void rebind(const LevelSim& sim) = 0;
    // Takes the events of this frame's ticks and the elapsed fraction of the next tick, 0 to 1.
    virtual void update_frame(std::span<const SimEvent> events, float alpha) = 0;
    // Marks the mimble under the pointer; null marks none.
    virtual void highlight(const Mimble* hovered) = 0;

    // The logic point under a screen point.
    virtual Vec2 screen_to_logic(Vec2 screen) const = 0;
    // Where a logic point is shown on screen.
    virtual Vec2 logic_to_screen(Vec2 logic) const = 0;
    // Lets the camera read an input event; true when it moved or zoomed the view.
    virtual bool handle_camera_input(const InputEvent& event) = 0;
    // Screen pixels covered by the interface's top and bottom bars.
    virtual void set_paddings(float top, float bottom) = 0;
    // The viewport's size in screen pixels.
    virtual void set_viewport(Vec2 size) = 0;

    // "paper" or "plain", for reports.
    virtual std::string_view kind() const = 0;
    // The logic point the camera looks at.
    virtual Vec2 camera_focus() const = 0;
    // The camera's zoom relative to its start-of-range scale.
    virtual float camera_zoom() const = 0;

    // The steps only a presentation with scenery takes; the others ignore them.
    // The scenery theme of the next level, given before its setup.
    virtual void set_theme(std::string_view) {}
    // The effects quality, 0 (low) to 2 (high).
    virtual void set_quality(int) {}
    // The interface's scale.
    virtual void set_ui_scale(float) {}
    // Whether figures move in held, jittered poses.
    virtual void set_stop_motion(bool) {}
    // Flips the stop-motion look; the new state (false where there is none).
    virtual bool toggle_stop_motion() { return false; }
    // Shows the terrain's raw channels instead of its look.
    virtual void set_debug_mask(bool) {}
    // Whether the camera scrolls at the screen edges, and its scroll speed factor.
    virtual void set_scrolling(bool, float) {}
    // Whether the target tag follows the hovered mimble over this presentation.
    virtual bool tags_targets() const { return false; }
    // Starts the opening flight to the first exit and back; false where there is none (no scenery, no exit).
    virtual bool start_flyover() { return false; }
    // Moves the flight on by `delta` real seconds; false once it is over, or when none runs.
    virtual bool advance_flyover(float) { return false; }
    // Ends a running flight at once, the camera where the flight would have ended.
    virtual void finish_flyover() {}
    // The camera that fingers and the minimap move; null where the view has none of its own.
    virtual PaperCamera* paper_camera() { return nullptr; }
};

}  // namespace foldwick
