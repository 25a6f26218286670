/*
 * Turns simulation events and states into short-lived cut-paper effects held in three lists:
 * scraps that fly and may settle, puffs whose behaviour depends on their kind, and brick strips
 * that unfold. handle_events() adds bursts at once; advance() spawns weather and hazard effects
 * when the simulation's tick has changed, then ages and moves what is there by frame time; draw()
 * queues polygons in _mesh and flushes them where direct canvas calls must come on top. Random
 * values come from one seeded generator, so the order of draws is part of the result.
 */
#include "view/paper_fx.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "level_tools/whole_file.h"
#include "platform/core/packaged_data.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"
#include "sim/level_sim.h"
#include "sim/sim_const.h"
#include "view/paper_actors.h"
#include "view/paper_rig.h"

namespace foldwick {

namespace {

constexpr float TAU = 2.0f * std::numbers::pi_v<float>;

// The casts keep the low byte: 0xbe5131 shifted by 8 is 0xbe51, which leaves 0x51 for green.
constexpr Colour hex(std::uint32_t rgb) {
    return Colour::from_rgba8(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                              static_cast<std::uint8_t>(rgb));
}

constexpr std::array<Colour, 5> TERRA = {hex(0xbe5131), hex(0xcb7936), hex(0xe4903f), hex(0xe0aa60),
                                         hex(0xdcae73)};
constexpr std::array<Colour, 2> PAPER = {hex(0xf2e2c8), hex(0xe5ccaf)};
constexpr std::array<Colour, 3> WORKER = {hex(0x2a7b7c), hex(0xf0a640), hex(0xf6dcb8)};
constexpr std::array<Colour, 3> GOLD = {hex(0xfbe2a0), hex(0xf8bf62), hex(0xfff4d6)};
constexpr std::array<Colour, 3> WATER = {hex(0xcfe5ea), hex(0x7fb6c9), hex(0xf0f4f0)};
constexpr std::array<Colour, 4> EMBER = {hex(0xf8c063), hex(0xe4903f), hex(0xbe5131), hex(0x4a3a33)};
constexpr std::array<Colour, 4> LEAF = {hex(0x9a9a4e), hex(0xb5b45e), hex(0xd0614b), hex(0x2a7b7c)};
constexpr std::array<Colour, 4> ASH = {hex(0x4a3a33), hex(0x6b5a50), hex(0x2f2622), hex(0x8a7a6d)};
constexpr std::array<Colour, 2> SPARKS = {hex(0xc9d6dc), hex(0xfff4d6)};
constexpr Colour BUBBLE = hex(0xf0f6f4);
constexpr Colour SMOKE = hex(0x5d5550);
constexpr Colour RIPPLE = hex(0xf4f8f4);
constexpr std::array<Colour, 4> LOUKA_WEATHER = {hex(0xb5b45e), hex(0xe4903f), hex(0xf1e9da), hex(0x9aa456)};

constexpr int STRIP_LIFE_TICKS = 5;
// Shorter than the strip's life: draw_unfolding() skips a strip from tick 4 on, and advance()
// removes it once it is more than 5 ticks old.
constexpr float STRIP_OPEN_TICKS = 4.0f;

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// pick() weighs entries alike, so five terra colours joined with three worker colours come up
// about 5 to 3. The returned vector lives until the burst() call that takes it as a span has
// finished.
std::vector<Colour> joined(std::span<const Colour> first, std::span<const Colour> second) {
    std::vector<Colour> result(first.begin(), first.end());
    result.insert(result.end(), second.begin(), second.end());
    return result;
}

// Failure at a step returns the sprite as filled so far; draw_hat() checks the region's width
// before it draws.
PaperFx::HatSprite read_hat() {
    PaperFx::HatSprite hat;
    const std::optional<std::string> text = WholeFile::read(PackagedData::root() / PaperActors::RIG_PATH);
    if (!text) return hat;
    std::string error;
    const std::optional<PaperRig> rig = PaperRig::parse(*text, error);
    if (!rig) return hat;
    hat.atlas_scale = rig->atlas_scale();
    const int cap = rig->part_index("cap");
    if (cap == PaperRig::NONE) return hat;
    hat.region = rig->parts()[cap].region;
    hat.pivot = rig->parts()[cap].pivot;
    return hat;
}

}  // namespace

PaperFx::PaperFx()
    : weather_colors(LOUKA_WEATHER.begin(), LOUKA_WEATHER.end()),
      terra_colors(TERRA.begin(), TERRA.end()),
      _hat(read_hat()) {
    clear();
}

PaperFx::~PaperFx() = default;

void PaperFx::clear() {
    _scraps.clear();
    _puffs.clear();
    _unfolding.clear();
    // A simulation at tick 0 differs from -1, so its first step still spawns effects.
    _last_tick = -1;
    // Reseeding repeats the same random sequence after each clear.
    _random.seed(SEED);
}

float PaperFx::uniform() { return static_cast<float>(_random.uniform()); }

float PaperFx::uniform(float low, float high) { return static_cast<float>(_random.uniform(low, high)); }

const Colour& PaperFx::pick(std::span<const Colour> colours) {
    // The span must not be empty, or the modulo divides by zero; spawn_weather() returns early
    // when weather_colors is empty.
    return colours[_random.next_u32() % colours.size()];
}

bool PaperFx::solid(float x, float y) const {
    // floor() sends -0.5 to cell -1, where a cast alone would give 0. Callers check sim for null
    // first.
    return sim->mask().is_solid(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

void PaperFx::handle_events(std::span<const SimEvent> events) {
    for (const SimEvent& event : events) handle_event(event);
}

void PaperFx::handle_event(const SimEvent& event) {
    const Vec2 p{event.x + 0.5f, static_cast<float>(event.y)};
    const float d = static_cast<float>(event.dir);
    switch (event.type) {
        case EventType::DIG:
            burst(p + Vec2{0.0f, 0.5f}, 3, terra_colors, {0.0f, -26.0f}, 22.0f, 0.7f, 0.9f);
            break;
        case EventType::BASH:
            // Multiplying by the direction mirrors the effect. For x 100 and direction 1 the
            // scraps start around 104.5 with a base speed of -18; for direction -1 they start
            // around 96.5 with 18.
            burst(p + Vec2{4.0f * d, -5.0f}, 2, terra_colors, {-18.0f * d, -14.0f}, 16.0f, 0.7f, 0.9f);
            break;
        case EventType::MINE:
            burst(p + Vec2{4.0f * d, -2.0f}, 4, terra_colors, {-14.0f * d, -20.0f}, 18.0f, 0.7f, 1.0f);
            break;
        case EventType::EXPLODE:
            burst(p + Vec2{0.0f, -5.0f}, 30, joined(terra_colors, WORKER), {0.0f, -34.0f}, 60.0f, 1.1f, 1.5f);
            break;
        case EventType::BRICK:
        case EventType::BRICK_WARNING:
            // A strip needs the simulation's tick to measure its age, so without a simulation just
            // the scraps appear. Taking off 0.5 restores the pixel's left edge.
            if (sim != nullptr) _unfolding.push_back({p.x - 0.5f, p.y, d, sim->tick_count()});
            burst(p + Vec2{2.0f * d, -0.5f}, 2, PAPER, {0.0f, -8.0f}, 8.0f, 0.5f, 0.6f, 0.4f);
            break;
        case EventType::STEEL:
            burst(p + Vec2{4.0f * d, -5.0f}, 5, SPARKS, {-16.0f * d, -16.0f}, 22.0f, 0.45f, 0.6f);
            break;
        case EventType::SPLAT:
            burst(p + Vec2{0.0f, -1.0f}, 10, WORKER, {0.0f, -22.0f}, 26.0f, 0.9f, 0.9f);
            break;
        case EventType::EXIT:
            // Negative gravity pulls the opposite way from positive, and scraps with gravity below
            // 1 do not settle in advance_scraps().
            burst(p + Vec2{0.0f, -6.0f}, 10, GOLD, {0.0f, -14.0f}, 14.0f, 1.0f, 0.8f, -0.15f);
            break;
        case EventType::ASSIGN:
            burst(p + Vec2{0.0f, -11.0f}, 6, GOLD, {0.0f, -8.0f}, 10.0f, 0.5f, 0.6f, 0.2f);
            break;
        case EventType::DROWN:
            burst(p + Vec2{0.0f, -0.5f}, 14, WATER, {0.0f, -34.0f}, 22.0f, 0.7f, 0.8f, 0.8f);
            add_ripple(p, 0.0f);
            add_ripple(p, 0.25f);
            break;
        case EventType::DROWNED: {
            add_ripple(p, 0.0f);
            Puff hat{.kind = PuffKind::HAT,
                     .pos = p + Vec2{0.0f, -0.2f},
                     .vel = {1.2f * d, 0.0f},
                     .life = 3.0f,
                     .max_life = 3.0f};
            hat.dir = d;
            add_puff(hat);
            break;
        }
        case EventType::BURN:
            burst(p + Vec2{0.0f, -4.0f}, 14, EMBER, {0.0f, -16.0f}, 14.0f, 1.2f, 0.7f, -0.25f);
            break;
        case EventType::BURNED:
            burst(p + Vec2{0.0f, -2.0f}, 14, ASH, {0.0f, -10.0f}, 10.0f, 1.6f, 0.8f, 0.35f);
            for (int k = 0; k < 3; ++k) {
                const float dx = uniform(-1.5f, 1.5f);
                add_smoke(p + Vec2{dx, -2.0f - k}, 1.4f);
            }
            break;
        case EventType::TRAP:
            burst(p + Vec2{0.0f, -5.0f}, 12, joined(LEAF, WORKER), {0.0f, -20.0f}, 22.0f, 0.8f, 0.8f);
            break;
        case EventType::SPAWN:
        case EventType::FELL_OUT:
            break;
    }
}

void PaperFx::burst(Vec2 at, int count, std::span<const Colour> colours, Vec2 base, float spread, float life,
                    float size, float gravity) {
    for (int index = 0; index < count; ++index) {
        // Drops the oldest to make room for one. At a limit of 10 with 10 present, 10 - 9 = 1
        // goes; if the limit was lowered to 5, 10 - 4 = 6 go and the new one makes 5.
        if (static_cast<int>(_scraps.size()) >= max_scraps && !_scraps.empty())
            _scraps.erase(_scraps.begin(), _scraps.begin() + (_scraps.size() - std::max(max_scraps - 1, 0)));
        Scrap scrap;
        const float ox = uniform(-1.0f, 1.0f);
        const float oy = uniform(-1.0f, 1.0f);
        scrap.pos = at + Vec2{ox, oy};
        const float vx = uniform(-spread, spread);
        const float vy = uniform(-spread, spread) * 0.6f;
        scrap.vel = base + Vec2{vx, vy};
        scrap.angle = uniform() * TAU;
        scrap.spin = uniform(-9.0f, 9.0f);
        scrap.max_life = life * uniform(0.7f, 1.3f);
        scrap.life = scrap.max_life;
        scrap.size = size * uniform(0.6f, 1.3f);
        scrap.color = pick(colours);
        scrap.gravity = gravity;
        // draw_scrap() reads 0 as an even triangle, 1 as a skewed one and 2 as a square.
        scrap.shape = static_cast<int>(_random.next_u32() % 3);
        _scraps.push_back(scrap);
    }
}

void PaperFx::add_puff(const Puff& puff) {
    if (static_cast<int>(_puffs.size()) >= max_scraps && !_puffs.empty())
        _puffs.erase(_puffs.begin(), _puffs.begin() + (_puffs.size() - std::max(max_scraps - 1, 0)));
    _puffs.push_back(puff);
}

void PaperFx::add_ripple(Vec2 at, float delay, float size, float life) {
    // A ripple's phase holds its delay, not an oscillation, and its life is lengthened by the same
    // amount so the visible part still lasts `life`.
    add_puff({.kind = PuffKind::RIPPLE,
              .pos = at,
              .life = life + delay,
              .max_life = life + delay,
              .size = size,
              .phase = delay});
}

void PaperFx::add_smoke(Vec2 at, float life) {
    Puff smoke{.kind = PuffKind::SMOKE, .pos = at};
    const float vx = uniform(-2.0f, 2.0f);
    const float vy = uniform(-11.0f, -7.0f);
    smoke.vel = {vx, vy};
    smoke.max_life = life * uniform(0.8f, 1.2f);
    smoke.life = smoke.max_life;
    smoke.size = uniform(0.8f, 1.3f);
    smoke.phase = uniform() * TAU;
    add_puff(smoke);
}

void PaperFx::advance(float delta) {
    // Comes first, so puffs and scraps born on this tick are moved in the same call.
    tick_step();
    advance_puffs(delta);
    advance_scraps(delta);
    if (sim == nullptr) return;
    const float now = static_cast<float>(sim->tick_count()) + alpha;
    // Strips are appended with the current tick, so while ticks do not run backwards the oldest
    // stand in front and the search can stop at the first fresh one.
    const auto fresh = std::find_if(_unfolding.begin(), _unfolding.end(), [now](const Unfolding& strip) {
        return now - static_cast<float>(strip.tick) <= STRIP_LIFE_TICKS;
    });
    _unfolding.erase(_unfolding.begin(), fresh);
}

void PaperFx::tick_step() {
    // Frames between ticks spawn nothing. When several ticks pass between two calls, just the
    // latest is handled, so the amount spawned depends on how often this is called.
    if (sim == nullptr || sim->tick_count() == _last_tick) return;
    _last_tick = sim->tick_count();
    spawn_weather(_last_tick);
    hazard_step(_last_tick);
}

PaperFx::Puff PaperFx::spark() {
    Puff puff{.kind = PuffKind::SPARK};
    const float u = uniform();
    const float v = uniform();
    puff.pos = {view_rect.x + u * view_rect.w, view_rect.y + v * view_rect.h};
    const float vx = uniform(-3.0f, 4.0f);
    const float vy = uniform(-12.0f, -6.0f);
    puff.vel = {vx, vy};
    puff.max_life = uniform(3.0f, 5.0f);
    puff.life = puff.max_life;
    puff.size = uniform(0.55f, 0.95f);
    puff.phase = uniform() * TAU;
    puff.color = pick(weather_colors);
    return puff;
}

void PaperFx::spawn_weather(int tick) {
    if (view_rect.w <= 0.0f || weather_level <= 0 || weather_colors.empty()) return;
    if (weather == "petals") {
        // The tests run left to right, so a random value is used up on multiples of 19 alone.
        if (!petals || tick % 19 != 0 || uniform() > 0.7f) return;
        Puff petal{.kind = PuffKind::PETAL};
        const float u = uniform();
        // Starts above the view and towards its left, as the velocity below carries petals to the
        // right.
        petal.pos = {view_rect.x + u * view_rect.w * 0.9f, view_rect.y - 4.0f};
        const float vx = uniform(1.5f, 4.5f);
        const float vy = uniform(3.5f, 6.0f);
        petal.vel = {vx, vy};
        petal.max_life = petal.life = 14.0f;
        petal.size = uniform(0.9f, 1.4f);
        petal.phase = uniform() * TAU;
        petal.angle = uniform() * TAU;
        petal.dir = uniform() < 0.5f ? 1.0f : -1.0f;
        petal.color = pick(weather_colors);
        add_puff(petal);
    } else if (weather == "embers") {
        // Level 1 gives a divisor of 2, a spark on alternate ticks; level 2 gives 1, a spark per
        // tick.
        if (tick % (3 - weather_level) == 0) add_puff(spark());
    } else if (weather == "motes") {
        // Level 1 gives 4 and level 2 gives 2, so motes are half as frequent as embers at the same
        // level.
        if (tick % (6 - 2 * weather_level) != 0) return;
        Puff mote = spark();
        const float vx = uniform(-2.5f, 2.5f);
        const float vy = uniform(-3.0f, 1.5f);
        mote.vel = {vx, vy};
        mote.max_life = mote.life = uniform(4.0f, 6.5f);
        mote.size *= 0.8f;
        add_puff(mote);
    } else if (weather == "rain") {
        for (int drop = 0; drop < 3 * weather_level; ++drop) {
            Puff rain{.kind = PuffKind::RAIN};
            // Rain slants left, so the range reaches further past the right edge: with a view 100
            // wide, drops start from -20 to 130.
            const float u = uniform(-0.2f, 1.3f);
            const float v = uniform();
            rain.pos = {view_rect.x + u * view_rect.w, view_rect.y - v * 6.0f};
            rain.vel = {-9.0f, uniform(58.0f, 72.0f)};
            rain.max_life = rain.life = 3.0f;
            rain.size = uniform(3.5f, 5.5f);
            rain.color = pick(weather_colors);
            add_puff(rain);
        }
    }
}

void PaperFx::hazard_step(int tick) {
    for (const Mimble& mimble : sim->mimbles()) {
        if (mimble.removed) continue;
        const Vec2 p{mimble.x + 0.5f, static_cast<float>(mimble.y)};
        const int k = mimble.state_ticks;
        // Mixing in the id makes mimbles with odd and even ids take turns, which spreads the puffs
        // over ticks.
        const bool even = (tick + mimble.id) % 2 == 0;
        if (mimble.state == State::DROWNING) {
            // Grows with time but is held at 0.6 or more: halfway 0.5 * 9.5 - 6 = -1.25 becomes
            // 0.6, and at DROWN_TICKS it is 3.5.
            const float depth = std::max(static_cast<float>(k) / SimConst::DROWN_TICKS * 9.5f - 6.0f, 0.6f);
            if (even) {
                Puff bubble{.kind = PuffKind::BUBBLE};
                const float dx = uniform(-2.0f, 2.0f);
                const float dy = uniform(0.0f, 2.5f);
                bubble.pos = p + Vec2{dx, depth + dy};
                bubble.vel = {0.0f, uniform(-9.0f, -6.0f)};
                bubble.size = uniform(0.35f, 0.8f);
                bubble.max_life = bubble.life = 1.5f;
                // The height at which move_puff() reports the bubble as popped, slightly above the
                // mimble's position.
                bubble.surface = p.y - 0.2f;
                bubble.phase = uniform() * TAU;
                add_puff(bubble);
            }
            if (k % 6 == 3) add_ripple(p, 0.0f);
        } else if (mimble.state == State::BURNING) {
            if (even) {
                const float dx = uniform(-1.5f, 1.5f);
                add_smoke(p + Vec2{dx, -7.0f + 0.2f * k}, 1.3f);
            }
            const float dx = uniform(-2.0f, 2.0f);
            burst(p + Vec2{dx, -4.0f}, 1, EMBER, {0.0f, -14.0f}, 8.0f, 0.9f, 0.5f, -0.3f);
        }
    }
}

void PaperFx::advance_puffs(float delta) {
    // Pops are collected first, because add_ripple() changes _puffs and must not do so while
    // remove_if() is walking it.
    std::vector<Vec2> popped;
    const auto gone = [&](Puff& puff) {
        puff.life -= delta;
        if (puff.life <= 0.0f) return true;
        // Ripples are left out because their phase is a delay that draw_puff() subtracts.
        if (puff.kind != PuffKind::RIPPLE) puff.phase += 6.0f * delta;
        if (!move_puff(puff, delta)) return false;
        popped.push_back({puff.pos.x, puff.surface + 0.2f});
        return true;
    };
    _puffs.erase(std::remove_if(_puffs.begin(), _puffs.end(), gone), _puffs.end());
    for (const Vec2& at : popped) add_ripple(at, 0.0f, 0.35f, 0.35f);
}

// Moves a puff by its kind; true when a bubble reached its surface and pops.
bool PaperFx::move_puff(Puff& puff, float delta) {
    switch (puff.kind) {
        case PuffKind::SMOKE:
            puff.pos = puff.pos + puff.vel * delta;
            // The cap of 0.5 keeps a long frame from reversing the motion: a delta of 0.1 gives a
            // factor of 0.92, a delta of 2 gives 0.5 and not -0.6.
            puff.vel = puff.vel * (1.0f - std::min(0.8f * delta, 0.5f));
            puff.size += 2.2f * delta;
            break;
        case PuffKind::HAT:
            puff.pos.x += puff.vel.x * delta;
            puff.vel.x *= 1.0f - std::min(0.7f * delta, 0.5f);
            break;
        case PuffKind::RIPPLE:
            break;
        case PuffKind::BUBBLE:
            puff.pos = puff.pos + Vec2{std::sin(puff.phase) * 1.2f, puff.vel.y} * delta;
            // y grows downwards, so a rising bubble has arrived once its y is no larger than the
            // surface.
            return puff.pos.y <= puff.surface;
        case PuffKind::SPARK:
            puff.pos = puff.pos + Vec2{puff.vel.x + std::sin(0.4f * puff.phase) * 2.0f, puff.vel.y} * delta;
            break;
        case PuffKind::RAIN:
            puff.pos = puff.pos + puff.vel * delta;
            // The drop is not erased here but by the next advance_puffs(), whose test on life then
            // finds it spent.
            if (sim != nullptr && solid(puff.pos.x, puff.pos.y)) puff.life = 0.0f;
            break;
        case PuffKind::PETAL:
            // For petals surface is a flag: above 0 the petal has landed and just fades in place.
            if (puff.surface > 0.0f) break;
            puff.pos = puff.pos + Vec2{puff.vel.x + std::sin(0.35f * puff.phase) * 3.5f, puff.vel.y} * delta;
            puff.angle += 1.6f * puff.dir * delta;
            if (sim != nullptr && solid(puff.pos.x, puff.pos.y + 0.4f)) {
                puff.surface = 1.0f;
                puff.life = std::min(puff.life, 2.5f);
            }
            break;
    }
    return false;
}

void PaperFx::advance_scraps(float delta) {
    const auto gone = [&](Scrap& scrap) {
        scrap.life -= delta;
        if (scrap.life <= 0.0f) return true;
        // A settled scrap just ages; draw_scrap() checks whether its ground is still there.
        if (scrap.resting) return false;
        scrap.vel.y += GRAVITY * scrap.gravity * delta;
        scrap.vel = scrap.vel * (1.0f - std::min(1.5f * delta, 0.5f));
        const Vec2 next = scrap.pos + scrap.vel * delta;
        const int gx = static_cast<int>(std::floor(next.x));
        // Tests a point 0.3 of the size below the centre, so the scrap stops before its centre
        // enters ground beneath it.
        const int gy = static_cast<int>(std::floor(next.y + scrap.size * 0.3f));
        // Light scraps, with gravity below 1, and rising ones pass through solid cells.
        if (sim != nullptr && scrap.gravity >= 1.0f && scrap.vel.y > 0.0f && sim->mask().is_solid(gx, gy)) {
            scrap.resting = true;
            scrap.life = std::max(scrap.life, REST_LIFE);
            // Raised along with life, so that life / max_life stays at 1 or less.
            scrap.max_life = std::max(scrap.max_life, scrap.life);
            const float step = std::numbers::pi_v<float> / 3.0f;
            // Snaps to a multiple of 60 degrees: 1.3 / 1.047 rounds to 1, so 1.3 becomes 1.047.
            scrap.angle = std::round(scrap.angle / step) * step;
            scrap.ground_x = gx;
            scrap.ground_y = gy;
            // Returns before next is applied, which leaves the scrap where it was just before
            // contact.
            return false;
        }
        scrap.pos = next;
        scrap.angle += scrap.spin * delta;
        return false;
    };
    _scraps.erase(std::remove_if(_scraps.begin(), _scraps.end(), gone), _scraps.end());
}

void PaperFx::draw(Canvas& canvas, const Affine& plane) {
    canvas.push();
    canvas.transform(plane);
    draw_unfolding(canvas);
    for (const Puff& puff : _puffs) draw_puff(canvas, puff);
    _mesh.draw(canvas);
    for (const Scrap& scrap : _scraps) draw_scrap(scrap);
    _mesh.draw(canvas);
    canvas.pop();
}

void PaperFx::draw_unfolding(Canvas& canvas) {
    if (sim == nullptr) return;
    const float now = static_cast<float>(sim->tick_count()) + alpha;
    for (const Unfolding& strip : _unfolding) {
        const float k = clamp01((now - static_cast<float>(strip.tick)) / STRIP_OPEN_TICKS);
        if (k >= 1.0f) continue;
        // A strip facing left grows from the right edge of its pixel, so both directions cover the
        // starting pixel.
        const float x = strip.dir > 0.0f ? strip.x : strip.x + 1.0f;
        // Smooth easing from 1.2 to BRICK_WIDTH: at k = 0.5 the factor is 0.25 * 2 = 0.5, and the
        // width changes slowly near both ends.
        const float width = 1.2f + (BRICK_WIDTH - 1.2f) * k * k * (3.0f - 2.0f * k);
        const float lift = (1.0f - k) * 1.6f;
        const float step = width / 3.0f;
        for (int fold = 0; fold < 3; ++fold) {
            const float x0 = x + strip.dir * fold * step;
            const float x1 = x0 + strip.dir * step;
            const std::array<Vec2, 3> corners = {
                Vec2{x0, strip.y + 1.0f}, Vec2{(x0 + x1) * 0.5f, strip.y - lift}, Vec2{x1, strip.y + 1.0f}};
            _mesh.add(corners, PAPER[fold % 2].with_alpha(1.0f - 0.6f * k));
        }
    }
    _mesh.draw(canvas);
}

void PaperFx::draw_scrap(const Scrap& scrap) {
    // Opaque until 1 / 1.6 = 62.5 percent of the life is left, then fading evenly.
    float fade = clamp01(scrap.life / scrap.max_life * 1.6f);
    // Once the stored ground cell is dug away a settled scrap is hidden at once, though it stays
    // in the list until its life ends. Otherwise it fades in its last 1.2 seconds.
    if (scrap.resting)
        fade = sim != nullptr && sim->mask().is_solid(scrap.ground_x, scrap.ground_y)
                   ? clamp01(scrap.life / 1.2f)
                   : 0.0f;
    if (fade <= 0.0f) return;
    const int corners = scrap.shape == 2 ? 4 : 3;
    const float radius = scrap.size * 0.5f;
    std::array<Vec2, 4> points;
    for (int k = 0; k < corners; ++k) {
        const float skew = scrap.shape == 1 && k == 1 ? 0.4f : 0.0f;
        const float a = scrap.angle + k * TAU / corners + skew;
        points[k] = scrap.pos + Vec2{std::cos(a), std::sin(a)} * radius;
    }
    _mesh.add(std::span(points.data(), corners), scrap.color.with_alpha(fade));
}

void PaperFx::draw_puff(Canvas& canvas, const Puff& puff) {
    const float t = 1.0f - puff.life / puff.max_life;
    switch (puff.kind) {
        case PuffKind::SMOKE: {
            std::array<Vec2, 7> blob;
            for (int k = 0; k < 7; ++k) {
                const float a = k * TAU / 7.0f;
                // Three lobes on seven points: the radius runs between 0.6 and 1.1 of the size,
                // and the phase makes them wander.
                const float r = puff.size * (0.85f + 0.25f * std::sin(3.0f * a + 0.2f * puff.phase));
                blob[k] = puff.pos + Vec2{std::cos(a), std::sin(a)} * r;
            }
            _mesh.add(blob, SMOKE.with_alpha(0.42f * (1.0f - t)));
            break;
        }
        case PuffKind::RIPPLE: {
            // Negative during the delay: with max_life 1.25 and phase 0.25, after 0.2 seconds it
            // is 0.2 - 0.25 = -0.05 and nothing is drawn.
            const float age = puff.max_life - puff.life - puff.phase;
            if (age < 0.0f) break;
            const float local = clamp01(age / (puff.max_life - puff.phase));
            const float full = puff.size >= 1.0f ? 6.0f : 1.6f;
            // The square root spreads the ring fast at first: a quarter through, the large ring is
            // at 0.6 + 5.4 * 0.5 = 3.3.
            const float radius = 0.6f + (full - 0.6f) * std::sqrt(local);
            // Flushes queued polygons first, since the ring goes straight to the canvas and would
            // otherwise end up beneath earlier puffs.
            _mesh.draw(canvas);
            canvas.draw_ring(puff.pos, {radius, radius * 0.24f}, 0.9f,
                             RIPPLE.with_alpha(0.75f * (1.0f - local)));
            break;
        }
        case PuffKind::HAT:
            draw_hat(canvas, puff);
            break;
        case PuffKind::BUBBLE: {
            const float a = clamp01(puff.life / 0.3f) * 0.85f;
            _mesh.draw(canvas);
            canvas.draw_ring(puff.pos, {puff.size, puff.size}, 0.22f, BUBBLE.with_alpha(a));
            canvas.fill_circle(puff.pos + Vec2{-0.3f, -0.3f} * puff.size, 0.25f * puff.size,
                               BUBBLE.with_alpha(a));
            break;
        }
        case PuffKind::SPARK: {
            // Fades in over 0.6 seconds and out over the last 1.2, times a flicker between 0.3 and
            // 1.
            const float glow = clamp01(puff.life / 1.2f) * clamp01((puff.max_life - puff.life) / 0.6f) *
                               (0.65f + 0.35f * std::sin(1.7f * puff.phase));
            _mesh.draw(canvas);
            canvas.fill_circle(puff.pos, 2.4f * puff.size, puff.color.with_alpha(0.22f * glow));
            canvas.fill_circle(puff.pos, puff.size, puff.color.with_alpha(glow));
            break;
        }
        case PuffKind::RAIN: {
            const float speed = std::hypot(puff.vel.x, puff.vel.y);
            if (speed <= 0.0f) break;
            _mesh.draw(canvas);
            // Dividing by speed makes the streak `size` long whatever the fall speed, trailing
            // behind the position.
            canvas.draw_line(puff.pos - puff.vel * (puff.size / speed), puff.pos, 0.3f,
                             puff.color.with_alpha(0.7f));
            break;
        }
        case PuffKind::PETAL: {
            const float fade = clamp01(puff.life / 1.5f);
            // Narrowing the width between 1 and 0.35 looks like a leaf turning over; the lower
            // limit keeps it from vanishing.
            const float flip = 0.35f + 0.65f * std::abs(std::cos(0.5f * puff.phase));
            const Vec2 scale{flip * puff.size, puff.size};
            const float c = std::cos(puff.angle);
            const float s = std::sin(puff.angle);
            const auto place = [&](Vec2 local) {
                const Vec2 scaled{local.x * scale.x, local.y * scale.y};
                return puff.pos + Vec2{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c};
            };
            const std::array<Vec2, 6> hexagon = {place({0.0f, -1.1f}), place({0.55f, -0.2f}),
                                                 place({0.3f, 0.7f}),  place({0.0f, 1.0f}),
                                                 place({-0.3f, 0.7f}), place({-0.55f, -0.2f})};
            _mesh.add(hexagon, puff.color.with_alpha(fade));
            _mesh.draw(canvas);
            const Colour rib{puff.color.r * 0.75f, puff.color.g * 0.75f, puff.color.b * 0.75f, fade};
            canvas.draw_line(place({0.0f, -0.9f}), place({0.0f, 0.85f}), 0.12f * puff.size, rib);
            break;
        }
    }
}

void PaperFx::draw_hat(Canvas& canvas, const Puff& puff) {
    if (!_atlas_tried) {
        // Set before the attempt, so a picture that fails to load is not read again for each
        // frame.
        _atlas_tried = true;
        if (const std::optional<Image> image =
                Image::load((PackagedData::root() / PaperActors::ATLAS).string()))
            _atlas = std::make_unique<Texture>(*image, TextureOptions{.linear = true, .mipmaps = true});
    }
    if (_atlas == nullptr || !_atlas->is_valid() || _hat.region.w <= 0.0f) return;
    _mesh.draw(canvas);
    const float bob = std::sin(0.5f * puff.phase) * 0.35f;
    const float tilt = std::sin(0.35f * puff.phase) * 0.18f;
    const float fade = clamp01(puff.life / 0.8f);
    const float scale = _hat.atlas_scale;
    canvas.push();
    canvas.translate(puff.pos + Vec2{0.0f, -1.4f + bob});
    canvas.rotate(tilt);
    canvas.scale({puff.dir, 1.0f});
    // Dividing by the atlas scale turns atlas pixels into logic units. The pivot lands one unit
    // below the origin about which the hat tilts and mirrors.
    canvas.draw_texture(
        *_atlas,
        {-_hat.pivot.x / scale, -_hat.pivot.y / scale + 1.0f, _hat.region.w / scale, _hat.region.h / scale},
        _hat.region, Colour{1.0f, 1.0f, 1.0f, fade});
    canvas.pop();
}

}  // namespace foldwick
