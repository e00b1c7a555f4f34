#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// One short-lived speck: smoke, a spark, a piece of confetti.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 0.1f;     // metres across
    float grow = 0.0f;     // metres per second
    float life = 1.0f;     // seconds it lives
    float age = 0.0f;      // seconds it has lived
    float gravity = 0.0f;  // metres per second squared, downwards
    float drag = 0.0f;     // share of the velocity lost per second
    float glow = 0.0f;     // 0: lit like the scene, 1: shines by itself (sparks, confetti by night)
    float spin = 0.0f;     // radians per second of a flat speck's turn (confetti flutters)
    float ground = 0.0f;   // the height where a falling speck comes to rest
};

// What a burst of particles starts from: a point, a velocity and a random spread around it.
struct ParticleBurst {
    glm::vec3 at{0.0f};
    glm::vec3 velocity{0.0f};
    float spread = 1.0f;       // metres per second of random velocity added in every direction
    float placeSpread = 0.0f;  // metres of random offset of the start
    int count = 1;
    glm::vec4 color{1.0f};
    glm::vec4 otherColor{1.0f};  // each particle's colour lies between the two (or is one of a palette)
    bool palette = false;        // pick one of the burst palette's colours instead
    float size = 0.1f;
    float grow = 0.0f;
    float life = 1.0f;
    float lifeSpread = 0.0f;  // share of `life` a particle may live more or less
    float gravity = 0.0f;
    float drag = 0.0f;
    float glow = 0.0f;
    float spin = 0.0f;
    float ground = 0.0f;
};

// A piece of a skid mark: a quad lying on the ground.
struct SkidPiece {
    std::array<glm::vec3, 4> corners{};  // strip order: back left, back right, front left, front right
    float opacity = 0.5f;
};

// The world's passing effects: particles that fly, fade and die, and skid marks that stay on the ground
// until newer marks take their place. Fixed capacities, so a busy frame allocates nothing; the window
// backend draws it all in two draws, a headless run only keeps the numbers. Switched off (the player's
// low graphics), it takes nothing in and holds nothing.
class Effects {
  public:
    static constexpr std::size_t kMaxParticles = 768;
    static constexpr std::size_t kMaxSkidPieces = 1024;
    static constexpr int kSkidTracks = 8;
    static constexpr float kSkidStep = 0.3f;   // metres between two pieces of a track
    static constexpr float kSkidBreak = 2.0f;  // a longer jump (a reset) starts the track afresh

    Effects();

    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    // Adds `burst.count` particles; the oldest make room when the capacity is reached.
    void burst(const ParticleBurst& burst);
    // Continues skid track `track` (a wheel, 0..kSkidTracks-1) to `at`: the mark runs `width` wide across
    // `side`. The first point of a track only marks where it starts.
    void skid(int track, const glm::vec3& at, const glm::vec3& side, float width, float opacity);
    // The wheel rolls again: its next skid starts a new mark.
    void liftSkid(int track);

    // Moves and ages the particles by `seconds`; the dead ones go.
    void update(float seconds);
    // Everything goes (a scene load).
    void clear();

    const std::vector<Particle>& particles() const { return particles_; }
    // The skid pieces in no particular order.
    const std::vector<SkidPiece>& skidPieces() const { return skids_; }
    // Bumps whenever the skid pieces change, so a drawer uploads them only then.
    std::uint64_t skidVersion() const { return skidVersion_; }

  private:
    struct Track {
        glm::vec3 last{0.0f};
        glm::vec3 side{1.0f, 0.0f, 0.0f};
        float width = 0.0f;
        bool down = false;
    };

    float random();  // 0..1, a small generator of its own so runs repeat
    glm::vec3 randomInBall();
    void addParticle(const Particle& p);
    void addSkid(const SkidPiece& piece);

    std::vector<Particle> particles_;
    std::vector<SkidPiece> skids_;
    std::size_t nextSkid_ = 0;  // the piece overwritten next once the capacity is full
    std::size_t nextParticle_ = 0;
    std::array<Track, kSkidTracks> tracks_{};
    std::uint32_t seed_ = 0x2545F491u;
    std::uint64_t skidVersion_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
