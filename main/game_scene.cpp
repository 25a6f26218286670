#include "main/game_scene.h"

#include "platform/gfx/canvas.h"
#include "platform/text/text_renderer.h"
#include "ui/paper_ui.h"

namespace foldwick {

GameScene::GameScene(Log& log) : _game(_hud, _world, log), _font(PaperUi::font()) {
    if (_font != nullptr) _text = std::make_unique<TextRenderer>(*_font);
}

GameScene::~GameScene() = default;

void GameScene::set_viewport(Vec2 pixels) {
    InputEvent resized;
    resized.type = InputEvent::Type::RESIZED;
    resized.width = static_cast<int>(pixels.x);
    resized.height = static_cast<int>(pixels.y);
    _game.handle_input(resized);
}

void GameScene::update(double delta) {
    _game.update(delta);
    const auto seconds = static_cast<float>(delta);
    _world.update(seconds);
    _hud.update(seconds);
}

void GameScene::draw(Canvas& canvas) {
    _world.draw(canvas, _text.get());
    _hud.root().draw(canvas);
}

}  // namespace foldwick
