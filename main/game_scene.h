#pragma once

#include <memory>

#include "main/game.h"
#include "ui/hud.h"
#include "view/plain_world.h"

namespace foldwick {

class Canvas;
class Font;
class Log;
class TextRenderer;

// The mission scene without the paper presentation: the controller with its HUD over the plain world.
class GameScene {
public:
    // A scene warning in `log`; the controller starts with `game().start()`.
    explicit GameScene(Log& log);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // The mission controller.
    Game& game() { return _game; }
    // The HUD over the play field.
    Hud& hud() { return _hud; }
    // The camera and the views of the level.
    PlainWorld& world() { return _world; }

    // Follows a new viewport size in screen pixels.
    void set_viewport(Vec2 pixels);
    // Routes one input event to the controller (the HUD sees it first).
    bool handle_input(const InputEvent& event) { return _game.handle_input(event); }
    // One frame of `delta` real seconds: the mission, then the camera, the terrain, the dust and the HUD.
    void update(double delta);
    // Draws the world and the HUD over it into the canvas' current target.
    void draw(Canvas& canvas);

private:
    Hud _hud;
    PlainWorld _world;
    Game _game;
    std::shared_ptr<const Font> _font;
    std::unique_ptr<TextRenderer> _text;
};

}  // namespace foldwick
