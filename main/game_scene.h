#pragma once

#include <memory>

#include "main/game.h"
#include "ui/hud.h"
#include "view/paper_world.h"
#include "view/plain_world.h"

namespace foldwick {

class Canvas;
class Font;
class Log;
class TextRenderer;

// The mission scene: the controller with its HUD over the paper presentation or the plain one.
class GameScene {
public:
    // Which presentation draws the level.
    enum class Look { PAPER, PLAIN };

    // A scene warning in `log`; the controller starts with `game().start()`. The paper look needs a current
    // GL context for the scene's whole life.
    explicit GameScene(Log& log, Look look = Look::PLAIN);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // The mission controller.
    Game& game() { return *_game; }
    // The HUD over the play field.
    Hud& hud() { return _hud; }
    // The plain presentation; null with the paper one.
    PlainWorld* plain_world() { return _plain.get(); }
    // The paper presentation; null with the plain one.
    PaperWorld* paper_world() { return _paper.get(); }

    // Follows a new viewport size in screen pixels.
    void set_viewport(Vec2 pixels);
    // Routes one input event to the controller (the HUD sees it first).
    bool handle_input(const InputEvent& event) { return _game->handle_input(event); }
    // One frame of `delta` real seconds: the mission, then the presentation and the HUD.
    void update(double delta);
    // Draws the world and the HUD over it into the canvas' current target.
    void draw(Canvas& canvas);

private:
    Hud _hud;
    std::unique_ptr<PlainWorld> _plain;
    std::unique_ptr<PaperWorld> _paper;
    std::unique_ptr<Game> _game;
    std::shared_ptr<const Font> _font;
    std::unique_ptr<TextRenderer> _text;
};

}  // namespace foldwick
