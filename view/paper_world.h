#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/colour.h"
#include "platform/gfx/shader.h"
#include "platform/gfx/texture.h"
#include "view/mission_presentation.h"
#include "view/paper_actors.h"
#include "view/paper_art_loader.h"
#include "view/paper_camera.h"
#include "view/paper_flyover.h"
#include "view/paper_foreground.h"
#include "view/paper_fx.h"
#include "view/paper_grass.h"
#include "view/paper_guide.h"
#include "view/paper_parallax.h"
#include "view/paper_props.h"
#include "view/paper_terrain.h"

namespace foldwick {

class Canvas;
class Log;

// The paper-craft presentation of a running level: a sky gradient and four parallax layers behind the game
// plane (terrain, grass, the mimbles, the liquid surfaces), the foreground clumps in front, then a light and
// a paper-grain overlay, all under one camera. It reads the simulation and never changes it. Needs a current
// GL context for its whole life.
class PaperWorld : public MissionPresentation {
public:
    // One parallax layer's settings and haze.
    struct LayerRow {
        std::string_view name;
        float scroll_ratio;
        float vertical_ratio;
        float zoom_exponent;
        float anchor_row;
        float anchor_screen;
        bool extend_bottom;
        float haze;
    };
    // What a quality level switches on.
    struct QualityRow {
        bool grain;
        bool full_light;
        bool layer_haze;
        bool foreground;
        bool drifters;
        bool petals;
        int scrap_limit;
    };

    // The default layer images and sky-life file in the packaged data.
    static constexpr std::string_view LAYER_DIR = "assets/origami/layers/";
    static constexpr std::string_view SKY_DATA = "assets/origami/layers/sky.json";
    // The default sky, top to bottom, and where its colours sit on the screen's height.
    static constexpr std::array<Colour, 3> SKY = {Colour::from_rgba8(0x8f, 0xc3, 0xd6),
                                                  Colour::from_rgba8(0xb4, 0xd3, 0xd8),
                                                  Colour::from_rgba8(0xe6, 0xe4, 0xd2)};
    static constexpr std::array<float, 3> SKY_STOPS = {0.0f, 0.38f, 0.7f};
    // The backdrop layers, back to front.
    static constexpr std::array<LayerRow, 4> LAYERS = {{
        {"sky_decor", 0.03f, 0.02f, 0.04f, 560.0f, 0.42f, false, 0.0f},
        {"mountains", 0.1f, 0.06f, 0.12f, 640.0f, 0.6f, true, 0.2f},
        {"midground", 0.27f, 0.16f, 0.3f, 720.0f, 0.82f, true, 0.11f},
        {"near", 0.5f, 0.3f, 0.5f, 620.0f, 1.0f, true, 0.05f},
    }};
    // The quality levels 0 (low) to 2 (high).
    static constexpr std::array<QualityRow, 3> QUALITY = {{
        {false, false, false, false, false, false, 80},
        {true, false, true, true, true, false, 160},
        {true, true, true, true, true, true, 260},
    }};
    // The overlays' shaders, relative to the packaged data.
    static constexpr std::string_view LIGHT_SHADER = "view/shaders/paper_light.frag";
    static constexpr std::string_view GRAIN_SHADER = "view/shaders/paper_grain.frag";
    // Where the camera looks first, relative to the first hatch.
    static constexpr Vec2 HATCH_FOCUS_OFFSET{60.0f, 26.0f};

    // Builds every part in the default theme "louka", warning in `log` about art it cannot read.
    explicit PaperWorld(Log& log);
    PaperWorld(const PaperWorld&) = delete;
    PaperWorld& operator=(const PaperWorld&) = delete;

    PaperCamera camera;
    PaperTerrain terrain;
    PaperGrass grass;
    PaperProps props;
    // The figures; none when the rig cannot be read.
    std::optional<PaperActors> actors;
    PaperFx fx;
    PaperForeground foreground;
    std::array<PaperParallax, LAYERS.size()> layers;
    PaperGuide guide;
    // The opening flight while it runs.
    std::optional<PaperFlyover> flyover;
    // The quality level, 0 to 2.
    int quality = 2;
    // The scenery theme shown.
    std::string theme = "louka";
    // Whether the level starts at the closer touch zoom.
    bool touch_mode = false;

    // Adds the clouds and birds of a sky-life file as drifters of `sky`; a missing file adds nothing.
    static void add_sky_life(PaperParallax& sky, PaperArtLoader& art, std::string_view data_path = SKY_DATA);

    // Switches the scenery theme; an unknown name or the one shown changes nothing.
    void set_theme(std::string_view name) override;
    // Shows a (new) simulation: the terrain's images, the grass, the props, the figures and the camera's
    // start.
    void setup(const LevelSim& sim);
    // One frame: the time, the figures' tick fraction and the camera; `delta` is the real frame time.
    void update_frame(float alpha, float delta);
    // The same with the frame's events for the effects.
    void update_frame(std::span<const SimEvent> events, float alpha, float delta);
    // Switches the overlays, the haze, the drifters and the foreground by a quality level (clamped).
    void set_quality(int level) override;
    // The interface's scale, for the exit guide.
    void set_ui_scale(float value) override { guide.ui_scale = value; }
    // Stepped, jittered figures when true.
    void set_stop_motion(bool enabled) override;
    // Flips the stop-motion look; the new state.
    bool toggle_stop_motion() override;
    // Shows the raw terrain channels instead of the paper look.
    void set_debug_mask(bool enabled) override { terrain.set_debug_mask(enabled); }
    // The camera's edge scrolling and scroll speed factor.
    void set_scrolling(bool edge_scroll, float speed_scale) override;
    // The paper world tags the hovered mimble.
    bool tags_targets() const override { return true; }
    // The frame's camera motion by held keys and screen edges, `delta` real seconds.
    void update(float delta);
    // Draws the whole stack into the canvas' current target.
    void draw(Canvas& canvas);

    // Whether the light and the grain overlays are drawn now.
    bool light_visible() const { return _light_visible; }
    bool grain_visible() const { return _grain_visible; }

    // The presentation interface.
    void setup(const LevelDefinition& level, const LevelSim& sim) override;
    void rebind(const LevelSim& sim) override;
    void update_frame(std::span<const SimEvent> events, float alpha) override;
    void highlight(const Mimble* hovered) override;
    Vec2 screen_to_logic(Vec2 screen) const override { return camera.screen_to_logic(screen); }
    Vec2 logic_to_screen(Vec2 logic) const override { return camera.logic_to_screen(logic); }
    bool handle_camera_input(const InputEvent& event) override { return camera.handle_input(event); }
    void set_paddings(float top, float bottom) override;
    void set_viewport(Vec2 size) override { camera.set_viewport(size); }
    std::string_view kind() const override { return "paper"; }
    Vec2 camera_focus() const override { return camera.focus; }
    float camera_zoom() const override { return camera.zoom_factor; }
    bool start_flyover() override;
    bool advance_flyover(float delta) override;
    void finish_flyover() override;
    PaperCamera* paper_camera() override { return &camera; }

private:
    void load_layer_images(const std::string& folder);
    void set_sky(const std::array<Colour, 3>& colours);
    void apply_light();
    void apply_camera();
    // Whether the running simulation's shown time moved since the last frame; the effects freeze while it
    // stands (a pause).
    bool shown_time_moved(float alpha);
    void draw_game_plane(Canvas& canvas);
    void draw_overlay(Canvas& canvas, Shader& shader);

    PaperArtLoader _art;
    const LevelSim* _sim = nullptr;
    Texture _sky;
    Shader _light;
    Shader _grain;
    std::shared_ptr<const Texture> _paper;
    bool _lightning = false;
    bool _light_visible = false;
    bool _grain_visible = true;
    float _frame_delta = 0.0f;
    double _shown_time = -1.0;
};

}  // namespace foldwick
