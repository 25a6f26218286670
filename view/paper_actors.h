#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/affine.h"
#include "platform/gfx/colour.h"
#include "platform/gfx/float_rect.h"
#include "platform/gfx/vec2.h"
#include "sim/mimble.h"
#include "view/paper_rig.h"

namespace foldwick {

class Canvas;
class LevelSim;

// Every mimble as a rigged paper figure: poses sampled from the rig's animations by state, cross-faded
// between animations, turned over two ticks, squashed on landing and jittered in stop-motion steps, then
// drawn on the game plane with a soft shadow, a pale outline, fades, charring, flames, the bomb countdown,
// a contact shadow and the hover highlight. Reads the simulation, which must outlive the actors or be
// replaced through setup. The GL resources are made at the first draw (a GL context must be current then)
// and freed with the actors, which must go before the context does.
class PaperActors {
public:
    // The rig file and its atlas in the packaged data.
    static constexpr std::string_view RIG_PATH = "assets/origami/actor/worker_rig.json";
    static constexpr std::string_view ATLAS = "assets/origami/actor/worker_atlas.png";
    // The badge's font in the packaged data.
    static constexpr std::string_view FONT_PATH = "assets/fonts/Nunito.ttf";
    // The silhouette shader, painting a sprite's shape in the colour it is drawn with.
    static constexpr std::string_view SILHOUETTE_SHADER = "view/shaders/paper_silhouette.frag";

    // Length of a turn, in ticks.
    static constexpr float FLIP_TICKS = 2.0f;
    // Granularity of the pose time in stop-motion mode.
    static constexpr int STEP_TICKS = 1;
    // The stop-motion jitter changes every so many ticks.
    static constexpr int BOIL_TICKS = 2;
    // Length of the landing squash, in ticks.
    static constexpr float LAND_TICKS = 3.0f;
    // Animations of a figure in the air: leaving one for another of them is no landing.
    static constexpr std::array<std::string_view, 3> FALLING_ANIMS = {"fall", "fall_umbrella", "float"};
    // The largest jitter of a bone angle (degrees) and of the root position (logic pixels).
    static constexpr float BOIL_DEGREES = 2.5f;
    static constexpr float BOIL_OFFSET = 0.05f;

    // The hover highlight.
    static constexpr Colour SELECT = Colour::from_rgba8(0xff, 0xe3, 0x9a);
    // The pale paper rim round every figure.
    static constexpr float OUTLINE_WIDTH = 0.2f;
    static constexpr Colour OUTLINE_COLOR = Colour::from_rgba8(0xfb, 0xf3, 0xe2);
    // The soft shadow behind every figure.
    static constexpr Vec2 SHADOW_OFFSET{0.55f, 0.7f};
    static constexpr Colour SHADOW_COLOR{0.12f, 0.07f, 0.04f, 0.26f};
    // The paper flames of a burning mimble, outer to inner.
    static constexpr Colour FLAME_OUTER = Colour::from_rgba8(0xf3, 0x92, 0x3a);
    static constexpr Colour FLAME_MID = Colour::from_rgba8(0xfa, 0xb8, 0x4a);
    static constexpr Colour FLAME_CORE = Colour::from_rgba8(0xff, 0xf0, 0xb0);
    // The colour a burning figure turns to.
    static constexpr Colour CHAR{0.3f, 0.2f, 0.16f, 1.0f};

    // The pose state of one mimble's figure, kept between frames.
    struct ActorView {
        std::string anim;
        // The pose shown, with its tool part.
        PaperRig::Pose pose;
        PaperRig::Root root = PaperRig::REST_ROOT;
        // What was shown when the animation last changed.
        PaperRig::Pose from_pose;
        PaperRig::Root from_root = PaperRig::REST_ROOT;
        bool blending = false;
        // Horizontal scale: +1 facing right, -1 facing left, between during a turn.
        float facing = 1.0f;
        int dir = 1;
        float flip_from = 1.0f;
        float flip_start = -100.0f;
        float landed = -100.0f;
    };

    // One sprite to draw: the atlas region stretched over `dest` (bone coordinates) under `frame`
    // (bone coordinates to the game plane).
    struct SpriteDraw {
        Affine frame;
        FloatRect dest;
        FloatRect region;
        int bone = PaperRig::NONE;
        int part = PaperRig::NONE;
    };

    // Actors drawn with `rig`; no GL is touched until the first draw.
    explicit PaperActors(PaperRig rig);
    // The actors of the packaged rig file; nullopt with `error` set when it cannot be read.
    static std::optional<PaperActors> load(std::string& error);
    ~PaperActors();
    PaperActors(PaperActors&&) noexcept;
    PaperActors& operator=(PaperActors&&) noexcept;

    // The elapsed fraction of the next tick, set by the composition every frame.
    float alpha = 1.0f;
    // The id of the mimble to highlight, set by the composition every frame.
    std::optional<int> hovered;
    // Stepped, jittered motion when true; smooth interpolation when false.
    bool stop_motion = true;

    // Shows `level_sim`: forgets the highlight and every view.
    void setup(const LevelSim& level_sim);
    // Brings every mimble's view up to the simulation's present; call once a frame after setting alpha.
    void update_views();
    // The same for `mimbles` (a simulation's list) at `tick_count`: what update_views does with the
    // simulation's, for callers and tests that pose mimbles of their own.
    void update_views_of(std::span<const Mimble> mimbles, int tick_count);

    // The rig the figures are posed with.
    const PaperRig& rig() const { return _rig; }
    // The view of the mimble with `id`, or nullptr.
    const ActorView* view_of(int id) const;
    // The animation the mimble's state shows.
    const std::string& anim_for(const Mimble& mimble) const;
    // The time into the mimble's state the pose is shown at, in ticks.
    float pose_ticks(const Mimble& mimble) const;
    // The cycle position of `animation` for the mimble.
    float phase_for(const Mimble& mimble, const PaperRig::Animation& animation) const;
    // The pose, root and tool of `animation` at cycle position `t`.
    PaperRig::Sample sample(const PaperRig::Animation& animation, float t) const;
    // Each bone's frame under a pose and root, indexed by bone.
    std::vector<Affine> part_transforms(const PaperRig::Pose& pose, const PaperRig::Root& root) const;
    // Where the figure's feet are on the game plane.
    Vec2 actor_position(const Mimble& mimble) const;
    // The sprites of a mimble that has a view, back to front; empty without one.
    std::vector<SpriteDraw> placements(const Mimble& mimble) const;
    // The opacity of the mimble's figure, 0 to 1.
    float actor_fade(const Mimble& mimble) const;

    // The tool bone's extra scale while an unfolding tool opens, `pose_ticks` into the animation.
    static Affine unfold_scale(float pose_ticks, const PaperRig::Animation& animation);
    // The whole seconds the bomb badge shows for `bomb_ticks` left.
    static int badge_seconds(int bomb_ticks);
    // The jitter noise: an even spread over 0..1 that the same three numbers always give.
    static float noise(int a, int b, int c);

    // The shadows and pale outlines of every figure on the canvas' target, then the figures with their
    // flames and badges, then the highlight; `plane` maps the game plane (logic pixels) to the canvas.
    void draw(Canvas& canvas, const Affine& plane);

private:
    struct Resources;
    // A figure drawn this frame: its mimble and where its parts go.
    struct Figure {
        const Mimble* mimble = nullptr;
        std::vector<SpriteDraw> parts;
    };

    std::vector<Figure> _figures_on(const Canvas& canvas, const Affine& plane) const;
    void _draw_silhouettes(Canvas& canvas, const Affine& plane, const std::vector<Figure>& figures) const;
    void _draw_figures(Canvas& canvas, const Affine& plane, const std::vector<Figure>& figures);

    std::vector<SpriteDraw> _part_draws(const Mimble& mimble, const ActorView& view, Vec2 position) const;
    void _update_view(const Mimble& mimble, ActorView& view, float now);
    void _boil(const Mimble& mimble, PaperRig::Sample& sample) const;
    bool _prepare();
    void _draw_figure(Canvas& canvas, const Figure& figure);
    void _draw_flames(Canvas& canvas, const Mimble& mimble, Vec2 position) const;
    void _draw_badge(Canvas& canvas, const Mimble& mimble, Vec2 position);
    void _draw_highlight(Canvas& canvas) const;

    PaperRig _rig;
    float _atlas_scale = 32.0f;
    const LevelSim* _sim = nullptr;
    // The tick of the last update: the jitter and the flames step with it.
    int _tick = 0;
    std::map<int, ActorView> _views;
    std::unique_ptr<Resources> _resources;
};

}  // namespace foldwick
