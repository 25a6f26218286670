#pragma once

#include "view/fx_view.h"
#include "view/game_camera.h"
#include "view/marker_view.h"
#include "view/mimbles_view.h"
#include "view/mission_presentation.h"
#include "view/terrain_view.h"

namespace foldwick {

class Canvas;
class TextRenderer;

// The world layer of a mission scene without the paper presentation: the level's markers, the terrain,
// the figures and the dust, in that order, under one camera, over a plain backdrop. It binds its views
// as the mission controller asks and draws them; it shows no target tag.
struct PlainWorld : MissionPresentation {
    // Behind the level, where there is no terrain.
    static constexpr Colour BACKDROP{0.1f, 0.12f, 0.2f, 1.0f};

    GameCamera camera;
    MarkerView markers;
    TerrainView terrain;
    MimblesView mimbles;
    FxView fx;

    // Binds every view to a freshly loaded level and centres the camera on its first hatch (without
    // one, on the level's middle).
    void setup(const LevelDefinition& level, const LevelSim& sim) override;
    // Binds the views that read the simulation to a rebuilt one; the camera keeps its view.
    void rebind(const LevelSim& sim) override;
    // Starts the dust of the frame's events and sets the figures' tick fraction.
    void update_frame(std::span<const SimEvent> events, float alpha) override;
    // Outlines `hovered` among the figures.
    void highlight(const Mimble* hovered) override;
    // The logic point under a screen point, through the camera.
    Vec2 screen_to_logic(Vec2 screen) const override { return camera.screen_to_logic(screen); }
    // Where the camera shows a logic point.
    Vec2 logic_to_screen(Vec2 logic) const override { return camera.logic_to_screen(logic); }
    // Hands the event to the camera.
    bool handle_camera_input(const InputEvent& event) override { return camera.handle_input(event); }
    // Keeps the level between the bars.
    void set_paddings(float top, float bottom) override;
    // The camera's viewport.
    void set_viewport(Vec2 size) override { camera.set_viewport(size); }
    // "plain".
    std::string_view kind() const override { return "plain"; }
    // The camera's centre.
    Vec2 camera_focus() const override { return camera.centre(); }
    // The player's zoom.
    float camera_zoom() const override { return camera.zoom_factor(); }

    // Moves the camera, uploads a changed terrain and ages the dust by `delta` real seconds.
    void update(float delta);
    // Clears to the backdrop and draws the world through the camera; the bomb countdown needs `text`.
    void draw(Canvas& canvas, TextRenderer* text);
};

}  // namespace foldwick
