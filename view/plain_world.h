#pragma once

#include "view/fx_view.h"
#include "view/game_camera.h"
#include "view/marker_view.h"
#include "view/mimbles_view.h"
#include "view/terrain_view.h"

namespace foldwick {

class Canvas;
class LevelDefinition;
class LevelSim;
class TextRenderer;

// The world layer of a mission scene without the paper presentation: the level's markers, the terrain,
// the figures and the dust, in that order, under one camera, over a plain backdrop. The mission
// controller binds the views; this only keeps them together and draws them.
struct PlainWorld {
    // Behind the level, where there is no terrain.
    static constexpr Colour BACKDROP{0.1f, 0.12f, 0.2f, 1.0f};

    GameCamera camera;
    MarkerView markers;
    TerrainView terrain;
    MimblesView mimbles;
    FxView fx;

    // Binds every view to a freshly loaded level and centres the camera on `focus`.
    void load(const LevelDefinition& level, const LevelSim& sim, Vec2 focus);
    // Binds the views that read the simulation to a rebuilt one; the camera keeps its view.
    void rebind(const LevelSim& sim);
    // Moves the camera, uploads a changed terrain and ages the dust by `delta` real seconds.
    void update(float delta);
    // Clears to the backdrop and draws the world through the camera; the bomb countdown needs `text`.
    void draw(Canvas& canvas, TextRenderer* text);
};

}  // namespace foldwick
