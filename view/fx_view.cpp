/*
 * Turns simulation events into short-lived squares and animates them. Events with a recipe append
 * particles to the shared list, and other types throw nothing. `update` ages and moves that list
 * by frame time, while `draw` only reads it, deriving size and opacity from the share of life
 * left.
 */
#include "view/fx_view.h"

#include "platform/gfx/canvas.h"

namespace foldwick {

void FxView::handle_events(std::span<const SimEvent> events) {
    for (const SimEvent& event : events) handle_event(event);
}

void FxView::handle_event(const SimEvent& event) {
    const Vec2 p{event.x + 0.5f, static_cast<float>(event.y)};
    const float d = static_cast<float>(event.dir);
    switch (event.type) {
        case EventType::DIG:
            _burst(p, {3, DIRT, {0.0f, -35.0f}, 30.0f, 0.5f, 0.9f, 1.0f});
            return;
        case EventType::BASH:
        case EventType::MINE:
            // The direction scales both offset and speed: with -1 the dust starts 4 pixels to the
            // left and drifts left at 25 on average.
            _burst(p + Vec2{4.0f * d, -5.0f}, {3, DIRT, {25.0f * d, -15.0f}, 25.0f, 0.5f, 0.9f, 1.0f});
            return;
        case EventType::EXPLODE:
            _burst(p + Vec2{0.0f, -5.0f}, {24, DIRT, {0.0f, -40.0f}, 70.0f, 0.65f, 1.5f, 1.0f});
            return;
        case EventType::BRICK:
            _burst(p + Vec2{2.0f * d, -1.0f}, {2, DUST, {0.0f, -8.0f}, 10.0f, 0.4f, 0.6f, 0.2f});
            return;
        case EventType::BRICK_WARNING:
            _burst(p + Vec2{2.0f * d, -1.0f}, {3, SPARK, {0.0f, -12.0f}, 12.0f, 0.4f, 0.5f, 0.2f});
            return;
        case EventType::STEEL:
            // The sparks start ahead but their mean sideways speed has the opposite sign, so they
            // tend to bounce back.
            _burst(p + Vec2{4.0f * d, -5.0f}, {6, SPARK, {-20.0f * d, -20.0f}, 35.0f, 0.35f, 0.5f, 1.0f});
            return;
        case EventType::SPLAT:
            _burst(p + Vec2{0.0f, -1.0f}, {6, HAIR, {0.0f, -30.0f}, 30.0f, 0.6f, 0.8f, 1.0f});
            _burst(p + Vec2{0.0f, -1.0f}, {6, ROBE, {0.0f, -25.0f}, 30.0f, 0.6f, 0.8f, 1.0f});
            return;
        case EventType::EXIT:
            _burst(p + Vec2{0.0f, -6.0f}, {12, MAGIC, {0.0f, -18.0f}, 18.0f, 0.9f, 0.6f, -0.2f});
            return;
        case EventType::ASSIGN:
            _burst(p + Vec2{0.0f, -12.0f}, {5, DUST, {0.0f, -10.0f}, 12.0f, 0.35f, 0.5f, 0.0f});
            return;
        default:
            return;
    }
}

void FxView::_burst(Vec2 origin, const Burst& burst) {
    for (int index = 0; index < burst.count; ++index) {
        // At the cap the rest of the burst is dropped and older particles stay: with 790 alive, an
        // explosion of 24 adds 10.
        if (_particles.size() >= MAX_PARTICLES) return;
        Particle particle;
        particle.pos = origin;
        const float vx = uniform(-burst.spread, burst.spread);
        // Vertical scatter is half the horizontal: an explosion's spread of 70 gives -40 plus or
        // minus 35, so its pieces all start upward.
        const float vy = uniform(-burst.spread, burst.spread) * 0.5f;
        particle.vel = burst.velocity + Vec2{vx, vy};
        particle.max_life = burst.life * uniform(0.7f, 1.3f);
        particle.life = particle.max_life;
        particle.color = burst.colour;
        particle.size = burst.size * uniform(0.6f, 1.2f);
        particle.gravity = burst.gravity;
        _particles.push_back(particle);
    }
}

void FxView::update(float delta) {
    if (_particles.empty()) return;
    // Walked from the back so that removing keeps the rest in creation order.
    for (std::size_t index = _particles.size(); index-- > 0;) {
        Particle& particle = _particles[index];
        particle.life -= delta;
        if (particle.life <= 0.0f) {
            // Erasing shifts only later particles, which this pass has already handled, and leaves
            // the reference stale, so the loop must continue at once.
            _particles.erase(_particles.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        particle.vel.y += GRAVITY * particle.gravity * delta;
        particle.pos = particle.pos + particle.vel * delta;
    }
}

void FxView::draw(Canvas& canvas) const {
    for (const Particle& particle : _particles) {
        const float k = particle.life / particle.max_life;
        // The side falls to half its birth size while opacity falls towards zero: at half life,
        // three quarters of the side and half the alpha.
        const float side = particle.size * (0.5f + 0.5f * k);
        const Colour colour = particle.color.with_alpha(particle.color.a * k);
        canvas.fill_rect({particle.pos.x - side / 2.0f, particle.pos.y - side / 2.0f, side, side}, colour);
    }
}

float FxView::uniform(float low, float high) { return static_cast<float>(_random.uniform(low, high)); }

}  // namespace foldwick
