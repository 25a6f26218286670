/*
 * Binds one mission's controller, HUD and either the paper or the plain presentation into a scene.
 * Exactly one presentation exists, chosen at construction, and the per-frame methods test which
 * one it is. The HUD is updated and drawn last, over the world.
 */
#include "main/game_scene.h"

#include "platform/gfx/canvas.h"
#include "platform/text/text_renderer.h"
#include "ui/paper_ui.h"

namespace foldwick {

namespace {

MissionPresentation& presentation_of(PlainWorld* plain, PaperWorld* paper) {
    if (paper != nullptr) return *paper;
    return *plain;
}

}  // namespace

GameScene::GameScene(Log& log, Look look) : _font(PaperUi::font()) {
    if (look == Look::PAPER) {
        _paper = std::make_unique<PaperWorld>(log);
    } else {
        _plain = std::make_unique<PlainWorld>();
    }
    // The controller keeps working with the HUD and the presentation, so both are built first and,
    // by member order, destroyed after it.
    _game = std::make_unique<Game>(_hud, presentation_of(_plain.get(), _paper.get()), log);
    if (_font != nullptr) _text = std::make_unique<TextRenderer>(*_font);
}

GameScene::~GameScene() = default;

void GameScene::set_viewport(Vec2 pixels) {
    // A new size travels as an ordinary resize event, so the controller handles it along its input
    // path.
    InputEvent resized;
    resized.type = InputEvent::Type::RESIZED;
    resized.width = static_cast<int>(pixels.x);
    resized.height = static_cast<int>(pixels.y);
    _game->handle_input(resized);
}

void GameScene::update(double delta) {
    const auto seconds = static_cast<float>(delta);
    // The paper camera moves first, so the frame's parts all see where it ends up.
    if (_paper != nullptr) _paper->update(seconds);
    _game->update(delta);
    if (_plain != nullptr) _plain->update(seconds);
    _hud.update(seconds);
}

void GameScene::draw(Canvas& canvas) {
    if (_paper != nullptr) _paper->draw(canvas);
    if (_plain != nullptr) _plain->draw(canvas, _text.get());
    _hud.root().draw(canvas);
}

}  // namespace foldwick
