/*
 * Builds the paper scene of a level and drives it frame by frame. The constructor loads the
 * default art, set_theme swaps pictures and colours in the same objects, and setup or rebind ties
 * the views to a simulation. In a frame, update moves the camera, update_frame derives one shown
 * time from the tick count and hands it to the parts, and draw paints from back to front.
 */
#include "view/paper_world.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_tools/level_definition.h"
#include "level_tools/whole_file.h"
#include "main/interfaces/log.h"
#include "platform/gfx/canvas.h"
#include "sim/level_sim.h"
#include "view/paper_theme.h"

namespace foldwick {

namespace {

constexpr int SKY_TEXTURE_HEIGHT = 256;
constexpr std::string_view ART_ROOT = "assets/origami/";
// The sky life's pictures are relative to the art root.
constexpr double CLOUD_BOB = 2.0;
constexpr double CLOUD_PHASE_SPAN = 997.0;
constexpr double BIRD_FLAP = 2.0;
constexpr double BIRD_BOB = 6.0;
constexpr double BIRD_PHASE_STEP = 0.37;

// Anything but an array starting with two numbers gives (0, 0), and so does an absent key, which
// the callers pass as null.
Vec2 pair_of(const nlohmann::json& value) {
    if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) return {};
    return {value[0].get<float>(), value[1].get<float>()};
}

std::shared_ptr<const Texture> art_texture(PaperArtLoader& art, const nlohmann::json& path) {
    return path.is_string() ? art.texture(std::string(ART_ROOT) + path.get<std::string>()) : nullptr;
}

void add_clouds(PaperParallax& sky, PaperArtLoader& art, const nlohmann::json& clouds) {
    if (!clouds.is_array()) return;
    for (const nlohmann::json& cloud : clouds) {
        PaperParallax::Drifter drifter;
        const std::shared_ptr<const Texture> image =
            art_texture(art, cloud.value("texture", nlohmann::json()));
        if (image == nullptr) continue;
        drifter.frames = {image};
        drifter.pos = pair_of(cloud.value("pos", nlohmann::json()));
        drifter.anchor = pair_of(cloud.value("anchor", nlohmann::json()));
        drifter.speed = cloud.value("speed", 0.0);
        drifter.bob = CLOUD_BOB;
        drifter.phase = drifter.pos.x / CLOUD_PHASE_SPAN;
        sky.drifters.push_back(std::move(drifter));
    }
}

// Adds one drifter per flock member. The frames are loaded before the first bird is added, so one
// unreadable frame drops the whole flock.
void add_flock(PaperParallax& sky, PaperArtLoader& art, const nlohmann::json& birds) {
    // The array test also guards the constant birds["frames"] below, which must not be asked for
    // an absent key.
    if (!birds.is_object() || !birds.value("frames", nlohmann::json()).is_array()) return;
    std::vector<std::shared_ptr<const Texture>> frames;
    for (const nlohmann::json& path : birds["frames"]) {
        std::shared_ptr<const Texture> frame = art_texture(art, path);
        if (frame == nullptr) return;
        frames.push_back(std::move(frame));
    }
    const Vec2 start = pair_of(birds.value("start", nlohmann::json()));
    const nlohmann::json flock = birds.value("flock", nlohmann::json::array());
    // A member is x offset, y offset and scale: start (100, 80) with [12, -5, 0.8] puts a bird at
    // (112, 75). A skipped entry keeps its index, so the other phases do not shift; index 2 has
    // 0.74 either way.
    for (std::size_t index = 0; index < flock.size(); ++index) {
        const nlohmann::json& member = flock[index];
        if (!member.is_array() || member.size() < 3) continue;
        PaperParallax::Drifter drifter;
        drifter.frames = frames;
        drifter.pos = start + Vec2{member[0].get<float>(), member[1].get<float>()};
        drifter.anchor = pair_of(birds.value("anchor", nlohmann::json()));
        drifter.scale = member[2].get<float>();
        drifter.speed = birds.value("speed", 0.0);
        drifter.flap = BIRD_FLAP;
        drifter.bob = BIRD_BOB;
        drifter.phase = static_cast<double>(index) * BIRD_PHASE_STEP;
        sky.drifters.push_back(std::move(drifter));
    }
}

Shader load_shader(std::string_view path) { return Shader::load((PackagedData::root() / path).string()); }

std::optional<PaperActors> load_actors(Log& log) {
    std::string error;
    std::optional<PaperActors> actors = PaperActors::load(error);
    if (!actors) log.warning(error);
    return actors;
}

}  // namespace

// Members are built in the order the header declares them: _art must stay ahead of _paper, which
// is loaded through it.
PaperWorld::PaperWorld(Log& log)
    : actors(load_actors(log)),
      _art(log, PackagedData::root()),
      _light(load_shader(LIGHT_SHADER)),
      _grain(load_shader(GRAIN_SHADER)),
      _paper(_art.texture(std::string(PaperTerrain::PAPER), {true, false, true, true})) {
    for (std::size_t index = 0; index < LAYERS.size(); ++index) {
        const LayerRow& row = LAYERS[index];
        const std::optional<Image> image =
            _art.image(std::string(LAYER_DIR) + std::string(row.name) + ".png");
        layers[index].setup(camera, image.value_or(Image()), row.scroll_ratio, row.vertical_ratio,
                            row.zoom_exponent, row.anchor_row, row.anchor_screen, row.extend_bottom);
        layers[index].set_haze(row.haze);
    }
    add_sky_life(layers.front(), _art);
    foreground.camera = &camera;
    guide.camera = &camera;
    foreground.load_clumps(_art);
    set_sky(SKY);
    if (_paper != nullptr) _grain.set_texture("paper_tex", *_paper);
    if (!props.error().empty()) log.warning(props.error());
    props.stepped = actors && actors->stop_motion;
    // Comes last because it needs _paper to decide on the grain, sets the layers' haze and calls
    // apply_light.
    set_quality(quality);
}

// Appends to the drifters already there. Malformed JSON parses to a discarded value instead of
// throwing, fails the object test and adds nothing.
void PaperWorld::add_sky_life(PaperParallax& sky, PaperArtLoader& art, std::string_view data_path) {
    const std::optional<std::string> text = WholeFile::read(PackagedData::root() / data_path);
    if (!text) return;
    const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    if (!data.is_object()) return;
    add_clouds(sky, art, data.value("clouds", nlohmann::json()));
    add_flock(sky, art, data.value("birds", nlohmann::json()));
}

// `theme` and `_lightning` must be set before the closing apply_light, which reads both.
void PaperWorld::set_theme(std::string_view name) {
    if (name == theme || !PaperTheme::is_theme(name)) return;
    theme = std::string(name);
    const PaperTheme::Record& data = PaperTheme::data(name);
    const std::string folder = PaperTheme::layer_dir(name);
    load_layer_images(folder);
    // add_sky_life appends, so the old theme's clouds and birds have to go first.
    layers.front().drifters.clear();
    add_sky_life(layers.front(), _art, folder + "sky.json");
    set_sky(data.sky);
    terrain.set_palette(data.terrain);
    terrain.fill_cavities = data.caves;
    grass.colors.assign(data.grass.begin(), data.grass.end());
    grass.light = data.grass_light;
    grass.queue_redraw();
    props.set_theme(theme);
    fx.weather = data.weather;
    fx.weather_colors = data.weather_colors;
    fx.terra_colors.assign(data.scraps.begin(), data.scraps.end());
    _lightning = data.lightning;
    // update_frame writes the flash just in lightning themes; without this reset a flash caught
    // midway would stay lit.
    _light.set_real("flash", 0.0f);
    apply_light();
}

// A picture that cannot be read becomes an empty image, so the previous theme's picture does not
// linger.
void PaperWorld::load_layer_images(const std::string& folder) {
    for (std::size_t index = 0; index < LAYERS.size(); ++index) {
        const std::optional<Image> image = _art.image(folder + std::string(LAYERS[index].name) + ".png");
        layers[index].set_image(image.value_or(Image()));
    }
}

void PaperWorld::set_sky(const std::array<Colour, 3>& colours) {
    std::vector<Texture::GradientStop> stops;
    for (std::size_t index = 0; index < colours.size(); ++index)
        stops.push_back({SKY_STOPS[index], colours[index]});
    // Holds the last colour from 0.7 down to the bottom, about row 179 of 256.
    stops.push_back({1.0f, colours.back()});
    _sky = Texture::vertical_gradient(stops, SKY_TEXTURE_HEIGHT);
    for (PaperParallax& layer : layers) layer.set_haze_colour(colours.back());
}

// Starts afresh: effects are cleared, a running flight is dropped and the camera returns to its
// start. The terrain goes before the grass, which takes its surface points. `sim` is kept by
// address and must stay alive while it is bound.
void PaperWorld::setup(const LevelSim& sim) {
    _sim = &sim;
    terrain.setup(sim.mask());
    grass.setup(sim.mask(), terrain.surface_points());
    props.setup(sim);
    if (actors) actors->setup(sim);
    fx.clear();
    fx.sim = &sim;
    foreground.sim = &sim;
    guide.setup(sim.spec().exits);
    flyover.reset();
    const Point size{sim.mask().width(), sim.mask().height()};
    const std::vector<Point>& hatches = sim.spec().hatches;
    // A hatch at (200, 150) gives the focus (260, 176); a 1600 by 400 level without hatches gives
    // (800, 180).
    const Vec2 focus =
        hatches.empty() ? Vec2{size.x * 0.5f, size.y * 0.45f}
                        : Vec2{static_cast<float>(hatches.front().x), static_cast<float>(hatches.front().y)} +
                              HATCH_FOCUS_OFFSET;
    camera.touch_mode = touch_mode;
    camera.setup({static_cast<float>(size.x), static_cast<float>(size.y)}, focus,
                 PaperCamera::start_zoom(touch_mode));
    apply_camera();
}

void PaperWorld::setup(const LevelDefinition&, const LevelSim& sim) { setup(sim); }

// setup moves the camera to its start, so focus and zoom are saved around it. A flight in progress
// still ends.
void PaperWorld::rebind(const LevelSim& sim) {
    const Vec2 focus = camera.focus;
    const float zoom = camera.zoom_factor;
    setup(sim);
    camera.focus = focus;
    camera.zoom_factor = zoom;
    apply_camera();
}

// Uses the frame time stored by update, so update has to run first in the frame; until then it is
// 0.
void PaperWorld::update_frame(std::span<const SimEvent> events, float alpha) {
    update_frame(events, alpha, _frame_delta);
}

void PaperWorld::update_frame(float alpha, float delta) { update_frame({}, alpha, delta); }

void PaperWorld::update_frame(std::span<const SimEvent> events, float alpha, float delta) {
    terrain.sync();
    if (_sim != nullptr) {
        const int ticks = _sim->tick_count();
        const bool stepped = actors && actors->stop_motion;
        // Stop motion rounds the tick down to a multiple of BOIL_TICKS: if that were 4, tick 10
        // would show time 8. Otherwise tick 10 with alpha 0.25 shows 10.25.
        const double now = stepped ? ticks - ticks % PaperActors::BOIL_TICKS : ticks + alpha;
        terrain.set_time(static_cast<float>(now));
        _light.set_real("time", static_cast<float>(now));
        for (PaperParallax& layer : layers) layer.time = now;
        foreground.time = now;
        grass.time = now;
        // Takes the smooth time even in stop motion, so flashes are not cut into steps.
        if (_lightning) _light.set_real("flash", PaperTheme::lightning(ticks + alpha));
    }
    if (actors) {
        actors->alpha = alpha;
        if (_sim != nullptr) actors->update_views();
    }
    props.alpha = alpha;
    const Vec2 top_left = camera.screen_to_logic({0.0f, 0.0f});
    const Vec2 bottom_right = camera.screen_to_logic(camera.viewport_size());
    fx.view_rect = {top_left.x, top_left.y, bottom_right.x - top_left.x, bottom_right.y - top_left.y};
    fx.alpha = alpha;
    fx.handle_events(events);
    // A pause passes 0 here, while the foreground and the guide go on in real time.
    fx.advance(shown_time_moved(alpha) ? delta : 0.0f);
    foreground.update(delta);
    guide.edge_arrow = _sim != nullptr && !_sim->finished() && !flyover;
    guide.exit_tag = flyover ? flyover->exit_tag() : 0.0f;
    guide.update(delta);
    apply_camera();
}

// Compares tick count plus alpha with the previous call's value: 10.5 twice in a row means a
// pause. The new value is stored, so a second call in one frame would report a standstill. Without
// a simulation, or once it has finished, the answer is true and the effects keep moving.
bool PaperWorld::shown_time_moved(float alpha) {
    if (_sim == nullptr || _sim->finished()) return true;
    const double now = _sim->tick_count() + static_cast<double>(alpha);
    const bool moved = now != _shown_time;
    _shown_time = now;
    return moved;
}

bool PaperWorld::start_flyover() {
    if (_sim == nullptr || _sim->spec().exits.empty()) return false;
    const Point exit = _sim->spec().exits.front();
    flyover.emplace(camera, Vec2{static_cast<float>(exit.x), static_cast<float>(exit.y)});
    apply_camera();
    return true;
}

// Returns true while the flight goes on. The step is capped so that one long frame cannot jump far
// ahead. A completed flight stays in place, with the edge arrow off, until finish_flyover removes
// it.
bool PaperWorld::advance_flyover(float delta) {
    if (!flyover) return false;
    flyover->advance(std::min(delta, PaperFlyover::MAX_STEP));
    return !flyover->done();
}

void PaperWorld::finish_flyover() {
    if (!flyover) return;
    flyover->finish();
    flyover.reset();
    guide.exit_tag = 0.0f;
    apply_camera();
}

void PaperWorld::highlight(const Mimble* hovered) {
    // Keeps the id, so no pointer into the simulation is held between frames.
    if (actors) actors->hovered = hovered == nullptr ? std::nullopt : std::optional<int>(hovered->id);
}

void PaperWorld::set_paddings(float top, float bottom) {
    camera.top_padding = top;
    camera.bottom_padding = bottom;
    camera.refresh();
}

void PaperWorld::set_scrolling(bool edge_scroll, float speed_scale) {
    camera.edge_scroll = edge_scroll;
    camera.speed_scale = speed_scale;
}

void PaperWorld::set_quality(int level) {
    // Indexes QUALITY, hence the clamp: 7 becomes 2, -1 becomes 0. It must be stored before
    // apply_light reads it.
    quality = std::clamp(level, 0, static_cast<int>(QUALITY.size()) - 1);
    const QualityRow& row = QUALITY[quality];
    _grain_visible = row.grain && _paper != nullptr;
    apply_light();
    for (std::size_t index = 0; index < LAYERS.size(); ++index) {
        layers[index].set_haze(row.layer_haze ? LAYERS[index].haze : 0.0f);
        layers[index].show_drifters = row.drifters;
    }
    foreground.visible = row.foreground;
    fx.petals = row.petals;
    fx.weather_level = quality;
    fx.max_scraps = row.scrap_limit;
}

void PaperWorld::set_stop_motion(bool enabled) {
    if (actors) actors->stop_motion = enabled;
    props.stepped = enabled;
}

bool PaperWorld::toggle_stop_motion() {
    const bool enabled = !(actors && actors->stop_motion);
    set_stop_motion(enabled);
    return enabled;
}

// Combines quality and theme, so both setters call it. In a lightning theme the overlay stays on
// at levels 0 and 1 for the flash, with glow and rays at 0.
void PaperWorld::apply_light() {
    const bool full = QUALITY[quality].full_light;
    const PaperTheme::Light& light = PaperTheme::data(theme).light;
    _light_visible = full || _lightning;
    _light.set_vec3("warm", light.warm.r, light.warm.g, light.warm.b);
    _light.set_real("glow", full ? light.glow : 0.0f);
    _light.set_real("rays", full ? light.rays : 0.0f);
}

void PaperWorld::apply_camera() { camera.refresh(); }

void PaperWorld::update(float delta) {
    _frame_delta = delta;
    camera.update(delta);
}

void PaperWorld::draw(Canvas& canvas) {
    const Vec2 viewport = camera.viewport_size();
    // What lies behind a layer's opaque lower part never shows, so it is not drawn.
    std::array<float, LAYERS.size()> hidden_below{};
    float covered = viewport.y;
    // Walks from the front layer to the back, keeping the highest opaque edge so far. On a 1000
    // high screen with edges 1000, 700, 600 and 800 from back to front, the limits are 600, 600,
    // 800 and 1000.
    for (std::size_t index = layers.size(); index-- > 0;) {
        hidden_below[index] = covered;
        covered = std::min(covered, layers[index].hidden_from());
    }
    // Screen and texture are cut by the same share, so the gradient is not squeezed: 0.6 shows
    // 153.6 of the 256 texture rows.
    const float sky_share = std::clamp(covered / viewport.y, 0.0f, 1.0f);
    canvas.draw_texture(_sky, FloatRect{0.0f, 0.0f, viewport.x, viewport.y * sky_share},
                        FloatRect{0.0f, 0.0f, 1.0f, SKY_TEXTURE_HEIGHT * sky_share});
    for (std::size_t index = 0; index < layers.size(); ++index)
        layers[index].draw(canvas, hidden_below[index]);
    draw_game_plane(canvas);
    if (foreground.visible) foreground.draw(canvas);
    if (_light_visible) draw_overlay(canvas, _light);
    if (_grain_visible) draw_overlay(canvas, _grain);
    guide.draw(canvas);
}

void PaperWorld::draw_game_plane(Canvas& canvas) {
    if (_sim == nullptr) return;
    const Affine plane = camera.game_transform();
    terrain.draw(canvas, plane);
    canvas.push();
    // Grass is given no plane as an argument, so the canvas carries it; the pop keeps it from also
    // applying to the props.
    canvas.transform(plane);
    grass.draw(canvas);
    canvas.pop();
    props.draw(canvas, plane);
    if (actors) actors->draw(canvas, plane);
    // Drawn after the figures, so it paints over them.
    terrain.surface.draw(canvas, plane);
    fx.draw(canvas, plane);
}

void PaperWorld::draw_overlay(Canvas& canvas, Shader& shader) {
    const Vec2 viewport = camera.viewport_size();
    canvas.set_shader(&shader);
    // Any texture carries the quad's coordinates; the overlay shaders read only their own.
    canvas.draw_texture(_sky, {0.0f, 0.0f, viewport.x, viewport.y});
    // Later drawing, such as the guide, must not go through the overlay's shader.
    canvas.set_shader(nullptr);
}

}  // namespace foldwick
