#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/random_generator.h"
#include "platform/gfx/colour.h"
#include "platform/gfx/float_rect.h"
#include "platform/gfx/vec2.h"
#include "sim/sim_event.h"
#include "view/fan_mesh.h"

namespace foldwick {

class Affine;
class Canvas;
class LevelSim;
class Texture;

// The small paper effects on the game plane: scraps that fly, tumble and settle on the terrain, puffs
// (ripples, smoke, a floating hat, bubbles, weather) and the strips that unfold over new bricks. It reads
// the simulation and never changes it. Positions are logic pixels, times seconds of effect time.
class PaperFx {
public:
    // Default limit of each pool.
    static constexpr int MAX_SCRAPS = 260;
    // Pixels per second squared, scaled by a scrap's own gravity factor.
    static constexpr float GRAVITY = 120.0f;
    // A brick's width in logic pixels.
    static constexpr float BRICK_WIDTH = 6.0f;
    // Seconds a landed scrap stays at least.
    static constexpr float REST_LIFE = 3.5f;
    // The generator's seed at every clear.
    static constexpr std::uint64_t SEED = 2026;

    // A flying or resting bit of paper.
    struct Scrap {
        Vec2 pos{};
        Vec2 vel{};
        float angle = 0.0f;
        float spin = 0.0f;
        float life = 0.0f;
        float max_life = 0.0f;
        float size = 1.0f;
        Colour color{};
        float gravity = 1.0f;
        int shape = 0;
        bool resting = false;
        // The grid pixel the scrap landed on.
        int ground_x = 0;
        int ground_y = 0;
    };
    // What a puff shows.
    enum class PuffKind { BUBBLE, SMOKE, RIPPLE, HAT, PETAL, SPARK, RAIN };
    // A ripple, smoke, hat, bubble or weather particle.
    struct Puff {
        PuffKind kind = PuffKind::SMOKE;
        Vec2 pos{};
        Vec2 vel{};
        float life = 1.0f;
        float max_life = 1.0f;
        float size = 1.0f;
        // A running angle for wobbles; a ripple's delay in seconds.
        float phase = 0.0f;
        float surface = 0.0f;
        float dir = 1.0f;
        Colour color{};
        float angle = 0.0f;
    };
    // A strip unfolding over a new brick.
    struct Unfolding {
        float x = 0.0f;
        float y = 0.0f;
        float dir = 1.0f;
        int tick = 0;
    };
    // The worker's cap as the floating hat: its atlas region, pivot and atlas pixels per logic pixel.
    struct HatSprite {
        FloatRect region;
        Vec2 pivot;
        float atlas_scale = 16.0f;
    };

    // Effects with the hat of the packaged rig file; the atlas is loaded at the first hat drawn.
    PaperFx();
    ~PaperFx();
    PaperFx(const PaperFx&) = delete;
    PaperFx& operator=(const PaperFx&) = delete;

    // The simulation read, or null.
    const LevelSim* sim = nullptr;
    // The elapsed fraction of the next tick.
    float alpha = 1.0f;
    // The visible logic rectangle, set every frame.
    FloatRect view_rect;
    // The limit of each pool.
    int max_scraps = MAX_SCRAPS;
    // Whether the petals weather may spawn.
    bool petals = true;
    // The weather kind: "petals", "embers", "motes" or "rain"; another value means none.
    std::string weather = "petals";
    // The weather particles' colours.
    std::vector<Colour> weather_colors;
    // The quality level, 0 to 2.
    int weather_level = 2;
    // The colours of terrain scraps.
    std::vector<Colour> terra_colors;

    // Empties the pools and the strips and seeds the generator again.
    void clear();
    // Starts the effects of a frame's events.
    void handle_events(std::span<const SimEvent> events);
    // Advances everything by `delta` seconds; nothing moves at 0.
    void advance(float delta);
    // Draws the strips, the puffs and the scraps; `plane` maps logic pixels to the canvas.
    void draw(Canvas& canvas, const Affine& plane);

    // The pools, oldest first, and the strips.
    const std::vector<Scrap>& scraps() const { return _scraps; }
    const std::vector<Puff>& puffs() const { return _puffs; }
    const std::vector<Unfolding>& unfolding() const { return _unfolding; }

private:
    void burst(Vec2 at, int count, std::span<const Colour> colours, Vec2 base, float spread, float life,
               float size, float gravity = 1.0f);
    void add_puff(const Puff& puff);
    void add_ripple(Vec2 at, float delay, float size = 1.0f, float life = 0.9f);
    void add_smoke(Vec2 at, float life);
    void handle_event(const SimEvent& event);
    void tick_step();
    void spawn_weather(int tick);
    Puff spark();
    void hazard_step(int tick);
    void advance_puffs(float delta);
    bool move_puff(Puff& puff, float delta);
    void advance_scraps(float delta);
    bool solid(float x, float y) const;
    float uniform(float low, float high);
    float uniform();
    const Colour& pick(std::span<const Colour> colours);
    void draw_unfolding(Canvas& canvas);
    void draw_puff(Canvas& canvas, const Puff& puff);
    void draw_scrap(const Scrap& scrap);
    void draw_hat(Canvas& canvas, const Puff& puff);

    std::vector<Scrap> _scraps;
    std::vector<Puff> _puffs;
    std::vector<Unfolding> _unfolding;
    RandomGenerator _random;
    int _last_tick = -1;
    HatSprite _hat;
    std::unique_ptr<Texture> _atlas;
    bool _atlas_tried = false;
    FanMesh _mesh;
};

}  // namespace foldwick
