#pragma once

#include <array>
#include <memory>

#include "platform/gfx/shader.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/vec2.h"
#include "view/paper_art_loader.h"
#include "view/paper_camera.h"
#include "view/paper_parallax.h"
#include "view/paper_world.h"

namespace foldwick {

class Canvas;
class Log;

// The living scenery behind the menus: the paper sky, the four parallax layers with their clouds and
// birds, the light and the grain, seen through a camera that sways slowly over an imaginary level. No
// terrain and no mimbles. Needs a current GL context for its whole life.
class MenuBackdrop {
public:
    // The imaginary level the camera looks at.
    static constexpr Vec2 LEVEL_SIZE = {1400.0f, 260.0f};
    // Half the sway, in level pixels.
    static constexpr float DRIFT = 420.0f;
    // Seconds for one full sway.
    static constexpr float PERIOD = 90.0f;

    // Builds every part, warning in `log` about art it cannot read.
    explicit MenuBackdrop(Log& log);
    MenuBackdrop(const MenuBackdrop&) = delete;
    MenuBackdrop& operator=(const MenuBackdrop&) = delete;

    // Switches the grain, the light, the haze and the drifters by a quality level (clamped to 0 to 2).
    void set_quality(int level);
    // Follows a new view size in screen pixels.
    void set_viewport(Vec2 size) { _camera.set_viewport(size); }
    // Advances the sway and the layers' life by `delta` real seconds.
    void update(double delta);
    // Draws the whole scenery over the view.
    void draw(Canvas& canvas);

    // Seconds the backdrop has run.
    double elapsed() const { return _elapsed; }
    // The camera it draws through.
    const PaperCamera& camera() const { return _camera; }
    // The layers, back to front.
    const std::array<PaperParallax, PaperWorld::LAYERS.size()>& layers() const { return _layers; }
    // Whether the light and the grain are drawn.
    bool light_visible() const { return _light_visible; }
    bool grain_visible() const { return _grain_visible; }

private:
    void draw_overlay(Canvas& canvas, Shader& shader);

    PaperArtLoader _art;
    PaperCamera _camera;
    std::array<PaperParallax, PaperWorld::LAYERS.size()> _layers;
    Texture _sky;
    Shader _light;
    Shader _grain;
    std::shared_ptr<const Texture> _paper;
    bool _light_visible = true;
    bool _grain_visible = true;
    double _elapsed = 0.0;
};

}  // namespace foldwick
