/*
 * Keeps a pose for each mimble between frames and draws the paper figures from those poses. An
 * update picks the animation for the mimble's state, samples it, blends it with what was shown
 * before, and adds the turn, the landing squash and the jitter. Drawing then turns the stored
 * poses into sprites and uses the same placements for shadows, rims and figures. So the update has
 * to run before the draw, with alpha and stop_motion already set: a mimble without a view is not
 * drawn. Times in the views are counted in simulation ticks.
 */
#include "view/paper_actors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "level_tools/whole_file.h"
#include "platform/core/integer_hash.h"
#include "platform/core/packaged_data.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/shader.h"
#include "platform/gfx/texture.h"
#include "platform/text/font.h"
#include "platform/text/text_renderer.h"
#include "sim/level_sim.h"
#include "sim/sim_const.h"
#include "view/outline_atlas.h"

namespace foldwick {

namespace {

constexpr Colour CONTACT_SHADOW{0.1f, 0.06f, 0.03f, 0.22f};
// How far from its position a figure can reach, tools and flames included, in logic pixels.
constexpr float FIGURE_REACH = 24.0f;
constexpr Colour BADGE_PAPER = Colour::from_rgba8(0xf4, 0xe6, 0xcc);
constexpr Colour BADGE_RIM = Colour::from_rgba8(0x8a, 0x4a, 0x2c);
constexpr Colour BADGE_TEXT = Colour::from_rgba8(0x8a, 0x2f, 0x1c);
constexpr float BADGE_TEXT_SIZE = 26.0f;

// [x offset, size] of each flame tongue.
constexpr std::array<std::array<float, 2>, 5> TONGUES = {
    {{-2.4f, 0.8f}, {-0.8f, 1.2f}, {0.9f, 1.1f}, {2.5f, 0.75f}, {0.0f, 0.9f}}};

float smoothstep(float x) { return x * x * (3.0f - 2.0f * x); }

// Eases from 0 at `a` to 1 at `b` and stays flat outside them; the two must differ, since their
// distance is the divisor.
float smoothstep(float a, float b, float x) { return smoothstep(std::clamp((x - a) / (b - a), 0.0f, 1.0f)); }

float ratio(float value, float total) { return std::clamp(value / total, 0.0f, 1.0f); }

bool is_falling(std::string_view anim) {
    return std::find(PaperActors::FALLING_ANIMS.begin(), PaperActors::FALLING_ANIMS.end(), anim) !=
           PaperActors::FALLING_ANIMS.end();
}

// A state not listed here, one added later included, gets the shadow.
bool has_contact_shadow(State state) {
    switch (state) {
        case State::FALLER:
        case State::FLOATER:
        case State::CLIMBER:
        case State::DROWNING:
        case State::BURNING:
        case State::SPLATTING:
            return false;
        default:
            return true;
    }
}

// The pose mixed from `from` towards `to` by `k`; angles `from` lacks are taken as they are.
void mix_from(const PaperRig::Pose& from, const PaperRig::Root& from_root, float k, PaperRig::Sample& to) {
    // Only bones of the target pose are kept, and the tool switches at once. Angles mix linearly
    // without wrapping: from 10 to 30 degrees at k 0.25 gives 15, but from 350 to 10 turns back
    // through 180.
    for (PaperRig::BoneAngle& angle : to.pose.angles) {
        const float* start = from.angle_of(angle.bone);
        const float a = start != nullptr ? *start : angle.degrees;
        angle.degrees = a + (angle.degrees - a) * k;
    }
    for (std::size_t entry = 0; entry < to.root.size(); ++entry)
        to.root[entry] = from_root[entry] + (to.root[entry] - from_root[entry]) * k;
}

}  // namespace

struct PaperActors::Resources {
    Texture atlas;
    // The parts grown by the rim's width, and where each lies in it.
    Texture outline;
    OutlineAtlas outline_layout;
    Shader silhouette;
    // The renderer is built on the font, so it is declared after it and destroyed first.
    std::unique_ptr<Font> font;
    std::unique_ptr<TextRenderer> text;
};

// `_rig` is declared before `_atlas_scale` and so is initialised first; the scale has to be read
// from the member, as the argument has been moved from by then.
PaperActors::PaperActors(PaperRig rig) : _rig(std::move(rig)), _atlas_scale(_rig.atlas_scale()) {}

// The destructor and the moves are defined here because the unique_ptr needs Resources to be a
// complete type.
PaperActors::~PaperActors() = default;
PaperActors::PaperActors(PaperActors&&) noexcept = default;
PaperActors& PaperActors::operator=(PaperActors&&) noexcept = default;

std::optional<PaperActors> PaperActors::load(std::string& error) {
    const std::filesystem::path path = PackagedData::root() / RIG_PATH;
    const std::optional<std::string> text = WholeFile::read(path);
    if (!text) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::optional<PaperRig> rig = PaperRig::parse(*text, error);
    if (!rig) return std::nullopt;
    return PaperActors(std::move(*rig));
}

// Views are keyed by id and hold tick times. Kept across simulations, they would hand a new mimble
// the pose, turn or landing of an old one with the same id.
void PaperActors::setup(const LevelSim& level_sim) {
    _sim = &level_sim;
    hovered.reset();
    _views.clear();
}

// The pointer holds only until the next update or setup, as both replace the views.
const PaperActors::ActorView* PaperActors::view_of(int id) const {
    const auto found = _views.find(id);
    return found == _views.end() ? nullptr : &found->second;
}

// The rig's list is indexed by the state's number, so it must follow the order of State and cover
// each value in use. The umbrella name is static because a reference to it is returned.
const std::string& PaperActors::anim_for(const Mimble& mimble) const {
    static const std::string FALL_UMBRELLA = "fall_umbrella";
    const std::string& name = _rig.state_animations()[static_cast<std::size_t>(mimble.state)];
    return name == "fall" && mimble.has_floater ? FALL_UMBRELLA : name;
}

// Stop motion rounds down to a multiple of STEP_TICKS and ignores alpha: a step of 2 would show
// tick 7 as 6, while the present step of 1 shows each tick.
float PaperActors::pose_ticks(const Mimble& mimble) const {
    if (stop_motion) return static_cast<float>(mimble.state_ticks - mimble.state_ticks % STEP_TICKS);
    return std::max(static_cast<float>(mimble.state_ticks) + alpha, 0.0f);
}

// Not wrapped here: 30 ticks into a cycle of 20 gives 1.5. The cycle must not be zero.
float PaperActors::phase_for(const Mimble& mimble, const PaperRig::Animation& animation) const {
    return pose_ticks(mimble) / animation.cycle;
}

PaperRig::Sample PaperActors::sample(const PaperRig::Animation& animation, float t) const {
    return PaperRig::sample(animation, t);
}

std::vector<Affine> PaperActors::part_transforms(const PaperRig::Pose& pose,
                                                 const PaperRig::Root& root) const {
    return _rig.part_transforms(pose, root);
}

// The half pixel puts the figure in the middle of its logic column. Smooth motion runs from the
// previous tick's position to the present one: from x 10 to 11 at alpha 0.25 gives 10.75.
Vec2 PaperActors::actor_position(const Mimble& mimble) const {
    if (stop_motion) return {mimble.x + 0.5f, static_cast<float>(mimble.y)};
    return {mimble.prev_x + (mimble.x - mimble.prev_x) * alpha + 0.5f,
            mimble.prev_y + (mimble.y - mimble.prev_y) * alpha};
}

// The remainder runs from 0 to 999, so dividing by 999 lets both 0 and 1 occur.
float PaperActors::noise(int a, int b, int c) {
    return static_cast<float>(IntegerHash::of({a, b, c}) % 1000u) / 999.0f;
}

// Rounds up, so the badge shows 1 until the bomb's last tick and 0 only when no ticks are left. At
// 20 ticks a second, 21 ticks would show 2 and 20 would show 1.
int PaperActors::badge_seconds(int bomb_ticks) {
    return (bomb_ticks + SimConst::TICKS_PER_SECOND - 1) / SimConst::TICKS_PER_SECOND;
}

Affine PaperActors::unfold_scale(float pose_ticks, const PaperRig::Animation& animation) {
    if (animation.unfold_ticks <= 0) return {};
    // The tool starts at 0.15 of its width, not at nothing, and its height opens less: halfway
    // through the unfolding the scale is 0.5 wide and 0.8 high.
    const float open = std::clamp(pose_ticks / animation.unfold_ticks, 0.15f, 1.0f);
    return Affine::scaling({open, 0.6f + 0.4f * open});
}

void PaperActors::update_views() {
    if (_sim != nullptr) update_views_of(_sim->mimbles(), _sim->tick_count());
}

void PaperActors::update_views_of(std::span<const Mimble> mimbles, int tick_count) {
    _tick = tick_count;
    // The clock for turns and landings. In stop motion it moves in whole ticks, so those effects
    // step along with the poses.
    const float now = static_cast<float>(tick_count) + (stop_motion ? 0.0f : alpha);
    // Views are moved into a fresh map, so those of mimbles that are removed or no longer listed
    // are dropped with the old one.
    std::map<int, ActorView> kept;
    for (const Mimble& mimble : mimbles) {
        if (mimble.removed) continue;
        const auto found = _views.find(mimble.id);
        ActorView view;
        if (found != _views.end()) {
            view = std::move(found->second);
        } else {
            // A new figure faces its direction from the start, so no turn plays when it appears.
            view.facing = static_cast<float>(mimble.dir);
            view.dir = mimble.dir;
        }
        _update_view(mimble, view, now);
        kept.emplace(mimble.id, std::move(view));
    }
    _views = std::move(kept);
}

void PaperActors::_update_view(const Mimble& mimble, ActorView& view, float now) {
    if (view.dir != mimble.dir) {
        // Starts from the facing on show, so a turn reversed midway carries on from there without
        // a jump.
        view.flip_from = view.facing;
        view.flip_start = now;
        view.dir = mimble.dir;
    }
    // The starting value of -100 for flip_start, like that for landed, lies far enough back that a
    // new view is neither turning nor squashed at tick 0.
    const float flip = ratio(now - view.flip_start, FLIP_TICKS);
    const float dir = static_cast<float>(view.dir);
    if (flip >= 1.0f) {
        view.facing = dir;
    } else if (stop_motion) {
        // Two narrow held frames replace the smooth turn. From right to left the facing goes 0.45,
        // -0.45 and then -1 on successive ticks. Only the sign of flip_from counts, as it may
        // itself be a narrow value.
        view.facing = 0.45f * (flip < 0.5f ? std::copysign(1.0f, view.flip_from) : dir);
    } else {
        view.facing = view.flip_from + (dir - view.flip_from) * smoothstep(flip);
    }
    const std::string& anim = anim_for(mimble);
    if (anim != view.anim) {
        // A splat ends a fall without the squash. A new view has an empty animation name, which is
        // no falling one, so its first animation is never a landing.
        if (is_falling(view.anim) && !is_falling(anim) && anim != "splat") view.landed = now;
        if (!view.anim.empty()) {
            // Taken before the new pose is stored below, so this is exactly what was last shown,
            // even in the middle of an earlier blend. A new view has nothing to blend from.
            view.from_pose = view.pose;
            view.from_root = view.root;
            view.blending = true;
        }
        view.anim = anim;
    }
    // The rig must hold an animation for each name anim_for can return, "fall_umbrella" included.
    const PaperRig::Animation& animation = *_rig.animation(anim);
    PaperRig::Sample posed = PaperRig::sample(animation, phase_for(mimble, animation));
    // Timed from the start of the state, not from the change of animation: a change later than
    // blend_ticks into a state shows at once. A blend time of zero also switches at once and
    // avoids the division.
    const float blend = _rig.blend_ticks() > 0.0f ? ratio(pose_ticks(mimble), _rig.blend_ticks()) : 1.0f;
    if (view.blending && blend < 1.0f) {
        mix_from(view.from_pose, view.from_root, smoothstep(blend), posed);
    } else {
        view.blending = false;
    }
    // Falls from 1 at touchdown to 0 after LAND_TICKS. One tick in it is 2/3, which stretches root
    // entry 3 by about 1.09 and shrinks entry 4 to about 0.85.
    const float land = 1.0f - ratio(now - view.landed, LAND_TICKS);
    if (land > 0.0f) {
        posed.root[3] *= 1.0f + 0.14f * land;
        posed.root[4] *= 1.0f - 0.22f * land;
    }
    // Comes after the blend and the squash, so the jitter keeps its full strength during both.
    if (stop_motion) _boil(mimble, posed);
    view.pose = std::move(posed.pose);
    view.root = posed.root;
}

void PaperActors::_boil(const Mimble& mimble, PaperRig::Sample& posed) const {
    // Adding the id keeps the figures from all jittering on the same tick: with BOIL_TICKS at 2,
    // id 1 changes on odd ticks and id 2 on even ones.
    const int step = (_tick + mimble.id) / BOIL_TICKS;
    const auto jitter = [&](int number, float largest) {
        // Maps 0..1 to plus or minus `largest`: noise of 0.75 with a limit of 2.5 degrees gives
        // 1.25.
        return (noise(mimble.id, step, number) - 0.5f) * 2.0f * largest;
    };
    for (std::size_t number = 0; number < posed.pose.angles.size(); ++number)
        posed.pose.angles[number].degrees += jitter(static_cast<int>(number), BOIL_DEGREES);
    // The numbers 90 and 91 give the root its own noise, apart from the angles counted from 0, as
    // long as a pose has no more than 90 of them.
    posed.root[0] += jitter(90, BOIL_OFFSET);
    posed.root[1] += jitter(91, BOIL_OFFSET);
}

std::vector<PaperActors::SpriteDraw> PaperActors::placements(const Mimble& mimble) const {
    const ActorView* view = view_of(mimble.id);
    if (view == nullptr) return {};
    return _part_draws(mimble, *view, actor_position(mimble));
}

std::vector<PaperActors::SpriteDraw> PaperActors::_part_draws(const Mimble& mimble, const ActorView& view,
                                                              Vec2 position) const {
    // The facing scales before the move, so the figure mirrors about its own position and its feet
    // stay in place during a turn.
    const Affine base = Affine::translation(position) * Affine::scaling({view.facing, 1.0f});
    const std::vector<Affine> frames = part_transforms(view.pose, view.root);
    const PaperRig::Animation* animation = _rig.animation(view.anim);
    std::vector<SpriteDraw> draws;
    for (const int bone : _rig.draw_order()) {
        const bool is_tool = bone == _rig.tool_bone();
        // The tool bone takes its part from the pose, since it changes with the animation; NONE
        // means there is nothing to draw.
        const int part = is_tool ? view.pose.tool : _rig.bones()[bone].part;
        if (part == PaperRig::NONE) continue;
        Affine frame = base * frames[bone];
        // Applied on the right, in the tool bone's own coordinates, so the tool opens about that
        // bone's origin.
        if (is_tool && animation != nullptr) frame = frame * unfold_scale(pose_ticks(mimble), *animation);
        const PaperRig::Part& sprite = _rig.parts()[part];
        // Texels become logic pixels, with the part's pivot on the bone's origin: at 32 texels a
        // pixel, a pivot x of 64 puts the left edge at -2.
        draws.push_back({frame,
                         {-sprite.pivot.x / _atlas_scale, -sprite.pivot.y / _atlas_scale,
                          sprite.region.w / _atlas_scale, sprite.region.h / _atlas_scale},
                         sprite.region,
                         bone,
                         part});
    }
    return draws;
}

// An exiting figure stays opaque for 4 ticks, a drowning one for three quarters of its time and a
// burning one for four fifths; each then fades evenly to 0. At 0.875 of the drowning time the
// opacity is 0.5.
float PaperActors::actor_fade(const Mimble& mimble) const {
    const float t = pose_ticks(mimble);
    switch (mimble.state) {
        case State::EXITING:
            return 1.0f - ratio(t - 4.0f, SimConst::EXIT_TICKS - 4.0f);
        case State::DROWNING:
            return 1.0f - std::clamp((t / SimConst::DROWN_TICKS - 0.75f) * 4.0f, 0.0f, 1.0f);
        case State::BURNING:
            return 1.0f - std::clamp((t / SimConst::BURN_TICKS - 0.8f) / 0.2f, 0.0f, 1.0f);
        default:
            return 1.0f;
    }
}

bool PaperActors::_prepare() {
    // Loading is tried once, and a failure is remembered rather than retried each frame. Only the
    // atlas decides whether anything is drawn; without the font the badges just lose their number.
    if (_resources != nullptr) return _resources->atlas.is_valid();
    _resources = std::make_unique<Resources>();
    const std::filesystem::path root = PackagedData::root();
    if (const std::optional<Image> atlas = Image::load((root / ATLAS).string())) {
        _resources->atlas = Texture(*atlas, {.linear = true, .mipmaps = true});
        std::vector<FloatRect> regions;
        // Taken in the order of the rig's parts, so that a part's number also finds its rim in the
        // layout.
        for (const PaperRig::Part& part : _rig.parts()) regions.push_back(part.region);
        // The rim's width is in logic pixels and the atlas in texels: 0.2 at 32 texels a pixel
        // grows the shapes by 6.4.
        _resources->outline_layout = OutlineAtlas::build(*atlas, regions, OUTLINE_WIDTH * _atlas_scale);
        _resources->outline = Texture(_resources->outline_layout.image, {.linear = true, .mipmaps = true});
    }
    _resources->silhouette = Shader::load((root / SILHOUETTE_SHADER).string());
    _resources->font = Font::load({(root / FONT_PATH).string()});
    if (_resources->font != nullptr) _resources->text = std::make_unique<TextRenderer>(*_resources->font);
    return _resources->atlas.is_valid();
}

void PaperActors::draw(Canvas& canvas, const Affine& plane) {
    if (_sim == nullptr || !_prepare()) return;
    const std::vector<Figure> figures = _figures_on(canvas, plane);
    _draw_silhouettes(canvas, plane, figures);
    _draw_figures(canvas, plane, figures);
}

// The figures near enough to the target to show, each placed once for all the passes.
std::vector<PaperActors::Figure> PaperActors::_figures_on(const Canvas& canvas, const Affine& plane) const {
    const Affine to_target = canvas.current_transform() * plane;
    // The reach has to be in target pixels like the position it is compared with: 24 logic pixels
    // at a scale of 3 make 72.
    const float reach = FIGURE_REACH * to_target.average_scale();
    const Vec2 size = canvas.target_size();
    std::vector<Figure> figures;
    for (const Mimble& mimble : _sim->mimbles()) {
        const ActorView* view = mimble.removed ? nullptr : view_of(mimble.id);
        if (view == nullptr) continue;
        const Vec2 position = actor_position(mimble);
        const Vec2 at = to_target.apply(position);
        if (at.x < -reach || at.y < -reach || at.x > size.x + reach || at.y > size.y + reach) continue;
        // Points into the simulation's list, so the figures must not outlive this draw.
        figures.push_back({&mimble, _part_draws(mimble, *view, position)});
    }
    return figures;
}

// Every shadow, then every rim: one figure's rim never covers the shadow of the one beside it.
void PaperActors::_draw_silhouettes(Canvas& canvas, const Affine& plane,
                                    const std::vector<Figure>& figures) const {
    const OutlineAtlas& layout = _resources->outline_layout;
    const float grow = static_cast<float>(layout.padding) / _atlas_scale;
    canvas.set_shader(&_resources->silhouette);
    canvas.push();
    for (const Figure& figure : figures) {
        const Mimble& mimble = *figure.mimble;
        const float fade = actor_fade(mimble) * (mimble.state == State::DROWNING ? 0.6f : 1.0f);
        for (const SpriteDraw& draw : figure.parts) {
            // The offset stands left of the part's frame, so the shadow falls the same way however
            // the figure faces or its limbs turn.
            canvas.set_transform(plane * Affine::translation(SHADOW_OFFSET) * draw.frame);
            canvas.draw_texture(_resources->atlas, draw.dest, draw.region,
                                SHADOW_COLOR.with_alpha(SHADOW_COLOR.a * fade));
        }
    }
    for (const Figure& figure : figures) {
        const Colour colour = OUTLINE_COLOR.with_alpha(actor_fade(*figure.mimble));
        for (const SpriteDraw& draw : figure.parts) {
            // The rim image has padding on every side, so the target rectangle grows to match and
            // the shape stays lined up with its part: 8 texels at 32 a pixel add 0.25 on each
            // side.
            const FloatRect dest{draw.dest.x - grow, draw.dest.y - grow, draw.dest.w + 2.0f * grow,
                                 draw.dest.h + 2.0f * grow};
            canvas.set_transform(plane * draw.frame);
            canvas.draw_texture(_resources->outline, dest, layout.regions[draw.part], colour);
        }
    }
    canvas.pop();
    // The figures drawn next need the atlas's own colours, not flat silhouettes.
    canvas.set_shader(nullptr);
}

void PaperActors::_draw_figures(Canvas& canvas, const Affine& plane, const std::vector<Figure>& figures) {
    canvas.push();
    canvas.set_transform(plane);
    for (const Figure& figure : figures) _draw_figure(canvas, figure);
    _draw_highlight(canvas);
    canvas.pop();
}

void PaperActors::_draw_figure(Canvas& canvas, const Figure& figure) {
    const Mimble& mimble = *figure.mimble;
    const Vec2 position = actor_position(mimble);
    const float fade = actor_fade(mimble);
    Colour tint{1.0f, 1.0f, 1.0f, 1.0f};
    if (mimble.state == State::BURNING) {
        // Fully charred at 55% of the burning time. Halfway there k is 0.5, and with CHAR's red of
        // 0.3 the red factor is 0.65.
        const float k = ratio(pose_ticks(mimble) / SimConst::BURN_TICKS, 0.55f);
        tint = {1.0f + (CHAR.r - 1.0f) * k, 1.0f + (CHAR.g - 1.0f) * k, 1.0f + (CHAR.b - 1.0f) * k, 1.0f};
    }
    const Affine plane = canvas.current_transform();
    if (has_contact_shadow(mimble.state)) {
        canvas.push();
        canvas.translate(position + Vec2{0.0f, 0.1f});
        // Flattens the unit circle into an ellipse 5 pixels wide and 1 high under the feet.
        canvas.scale({2.5f, 0.5f});
        canvas.fill_circle({0.0f, 0.0f}, 1.0f, CONTACT_SHADOW.with_alpha(CONTACT_SHADOW.a * fade));
        canvas.pop();
    }
    for (const SpriteDraw& draw : figure.parts) {
        const float shade = _rig.bones()[draw.bone].shade;
        canvas.set_transform(plane * draw.frame);
        canvas.draw_texture(_resources->atlas, draw.dest, draw.region,
                            {shade * tint.r, shade * tint.g, shade * tint.b, fade});
    }
    // Each part was drawn under its own frame, so the plane is put back for the flames and the
    // badge, which are placed in logic pixels.
    canvas.set_transform(plane);
    if (mimble.state == State::BURNING) _draw_flames(canvas, mimble, position);
    if (mimble.bomb_ticks > 0) _draw_badge(canvas, mimble, position);
}

void PaperActors::_draw_flames(Canvas& canvas, const Mimble& mimble, Vec2 position) const {
    const float k = ratio(pose_ticks(mimble), SimConst::BURN_TICKS);
    // Grows over the first 15% of the burning time, holds until 75% and dies away by the end.
    const float strength = smoothstep(0.0f, 0.15f, k) * (1.0f - smoothstep(0.75f, 1.0f, k));
    if (strength <= 0.0f) return;
    const int step = _tick;
    constexpr std::array<std::pair<float, Colour>, 3> LAYERS = {
        {{1.0f, FLAME_OUTER}, {0.68f, FLAME_MID}, {0.36f, FLAME_CORE}}};
    for (int i = 0; i < static_cast<int>(TONGUES.size()); ++i) {
        const auto [offset, size] = TONGUES[i];
        // The noise changes every tick, so the tongues flicker in steps even in smooth motion; 200
        // and 300 keep height and lean independent. Size 1.2, noise 0.5, full strength and k 0.5
        // give a height of about 6.3.
        const float height =
            (4.0f + 5.5f * noise(mimble.id, step, 200 + i)) * size * strength * (1.0f - 0.45f * k);
        const float lean = (noise(mimble.id, step, 300 + i) - 0.5f) * 2.2f;
        // Y grows downwards, so every other tongue climbs the figure by up to 1.5 pixels as it
        // burns.
        const Vec2 base = position + Vec2{offset, 0.4f - k * 1.5f * static_cast<float>(i % 2)};
        for (const auto& [scale, colour] : LAYERS) {
            const float w = 1.5f * scale * size;
            const float h = height * scale;
            // From the left foot over the tip to the right foot. The lean moves the tip fully, the
            // sides partly and the feet not at all.
            const Vec2 corners[] = {base + Vec2{-w, 0.0f}, base + Vec2{-0.8f * w + 0.3f * lean, -0.45f * h},
                                    base + Vec2{lean, -h}, base + Vec2{0.7f * w + 0.4f * lean, -0.5f * h},
                                    base + Vec2{w, 0.0f}};
            canvas.fill_polygon(corners, colour.with_alpha(0.92f));
        }
    }
}

void PaperActors::_draw_badge(Canvas& canvas, const Mimble& mimble, Vec2 position) {
    const int seconds = badge_seconds(mimble.bomb_ticks);
    canvas.push();
    canvas.translate(position + Vec2{0.0f, -13.2f});
    // From here on units are eighths of a logic pixel: the 28-unit square is 3.5 pixels wide.
    canvas.scale({0.125f, 0.125f});
    canvas.fill_rect({-14.0f, -22.0f, 28.0f, 28.0f}, BADGE_PAPER);
    canvas.draw_rect({-14.0f, -22.0f, 28.0f, 28.0f}, 2.0f, BADGE_RIM);
    if (_resources->text != nullptr) {
        const std::string text = std::to_string(seconds);
        const float width = _resources->font->measure(text, BADGE_TEXT_SIZE);
        // Centres the number in the square: a width of 12 starts it at -6.
        _resources->text->draw_line(canvas, text, {-14.0f + (28.0f - width) * 0.5f, 0.0f}, BADGE_TEXT_SIZE,
                                    BADGE_TEXT);
    }
    canvas.pop();
}

void PaperActors::_draw_highlight(Canvas& canvas) const {
    if (!hovered) return;
    const auto& mimbles = _sim->mimbles();
    const auto found =
        std::find_if(mimbles.begin(), mimbles.end(), [this](const Mimble& m) { return m.id == *hovered; });
    // The id is looked up anew at each draw, so one whose mimble has gone or is dying simply shows
    // no highlight.
    if (found == mimbles.end() || found->removed || LevelSim::is_dying(found->state)) return;
    const Vec2 p = actor_position(*found);
    canvas.push();
    canvas.translate(p);
    // A ring of radius 4.2 and width 0.9, squeezed flat.
    canvas.scale({1.0f, 0.32f});
    // 4.65 is the outer radius: 4.2 plus half the width of 0.9.
    canvas.draw_ring({0.0f, 0.0f}, {4.65f, 4.65f}, 0.9f, SELECT);
    canvas.pop();
    // Drawn after the pop, so the ring's flattening does not reach the arrow, which points down at
    // the figure from above.
    const Vec2 tip = p + Vec2{0.0f, -11.4f};
    const Vec2 arrow[] = {tip + Vec2{-1.3f, -1.6f}, tip + Vec2{1.3f, -1.6f}, tip};
    canvas.fill_polygon(arrow, SELECT);
}

}  // namespace foldwick
