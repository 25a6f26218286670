#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/random_generator.h"
#include "platform/gfx/colour.h"
#include "platform/gfx/vec2.h"
#include "sim/sim_event.h"

namespace foldwick {

class Canvas;

// Square dust, sparks and glitter thrown by the simulation's events, in logic pixels, living on real
// frame time (so they keep moving while the game is paused). Its random numbers are its own.
class FxView {
public:
    // One square of dust.
    struct Particle {
        // Position in logic pixels.
        Vec2 pos;
        // Velocity in logic pixels per second.
        Vec2 vel;
        // Seconds left.
        float life = 0.0f;
        // Seconds of life at birth.
        float max_life = 1.0f;
        // Base colour.
        Colour color;
        // Side of the square at birth, logic pixels.
        float size = 1.0f;
        // Multiplier of GRAVITY: 0 floats, negative rises.
        float gravity = 1.0f;
    };

    // The most particles alive at once.
    static constexpr std::size_t MAX_PARTICLES = 800;
    // Downward pull in logic pixels per second squared.
    static constexpr float GRAVITY = 140.0f;

    // The bursts' colours: earth, dust, sparks, exit glitter and a splat's hair and robe.
    static constexpr Colour DIRT{0.62f, 0.42f, 0.26f, 1.0f};
    static constexpr Colour DUST{0.95f, 0.85f, 0.7f, 0.8f};
    static constexpr Colour SPARK{1.0f, 0.9f, 0.55f, 1.0f};
    static constexpr Colour MAGIC{1.0f, 0.85f, 0.35f, 1.0f};
    static constexpr Colour HAIR{0.32f, 0.92f, 0.38f, 1.0f};
    static constexpr Colour ROBE{0.27f, 0.45f, 1.0f, 1.0f};

    // Restarts the random sequence, so scripted runs throw the same dust.
    void seed(std::uint64_t value) { _random.seed(value); }
    // Removes every particle.
    void clear() { _particles.clear(); }
    // Starts the bursts of a frame's events.
    void handle_events(std::span<const SimEvent> events);
    // Ages, removes and moves the particles by `delta` real seconds.
    void update(float delta);
    // Draws every particle as a fading, shrinking square in logic coordinates.
    void draw(Canvas& canvas) const;
    // The live particles in creation order.
    const std::vector<Particle>& particles() const { return _particles; }

private:
    // One burst's recipe: how many, which colour, how fast, how wide, how long, how big, how heavy.
    struct Burst {
        int count = 0;
        Colour colour;
        Vec2 velocity;
        float spread = 0.0f;
        float life = 0.0f;
        float size = 0.0f;
        float gravity = 1.0f;
    };

    void handle_event(const SimEvent& event);
    void _burst(Vec2 origin, const Burst& burst);
    float uniform(float low, float high);

    std::vector<Particle> _particles;
    RandomGenerator _random{2026};
};

}  // namespace foldwick
