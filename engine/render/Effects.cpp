/*
 * Simulates short-lived particles and lays skid marks as strips of ground quads, keeping both in
 * vectors reserved up front to their caps. A burst turns one description into many randomised
 * particles, which each update then moves, ages and removes. Skid calls extend a numbered track
 * from its last stored point, and every change to the pieces raises a version counter that tells a
 * drawer when to upload. While disabled, bursts and skid calls are ignored.
 */
#include "engine/render/Effects.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Confetti's colours: the palette a burst with `palette` set picks from.
constexpr glm::vec4 kPalette[] = {
    {0.98f, 0.30f, 0.32f, 1.0f}, {1.00f, 0.80f, 0.16f, 1.0f}, {0.26f, 0.78f, 0.42f, 1.0f},
    {0.26f, 0.60f, 1.00f, 1.0f}, {0.85f, 0.40f, 0.95f, 1.0f}, {1.00f, 1.00f, 1.00f, 1.0f},
};

}  // namespace

Effects::Effects() {
    particles_.reserve(kMaxParticles);
    skids_.reserve(kMaxSkidPieces);
}

void Effects::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        clear();
    }
}

// Keeps the top 24 bits of the state, which a float holds exactly, so the result can be 0 but
// never reaches 1. The seed must stay nonzero, as xorshift would return zero forever.
float Effects::random() {
    // xorshift32
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

// Draws points in the enclosing cube until one falls inside the unit ball, which keeps the spread
// even; about half the tries succeed.
glm::vec3 Effects::randomInBall() {
    for (;;) {
        const glm::vec3 p(random() * 2.0f - 1.0f, random() * 2.0f - 1.0f, random() * 2.0f - 1.0f);
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

void Effects::addParticle(const Particle& p) {
    if (particles_.size() < kMaxParticles) {
        particles_.push_back(p);
        return;
    }
    particles_[nextParticle_] = p;  // the capacity is full: take the place of an old one
    nextParticle_ = (nextParticle_ + 1) % kMaxParticles;
}

void Effects::burst(const ParticleBurst& b) {
    if (!enabled_) {
        return;
    }
    for (int i = 0; i < b.count; ++i) {
        Particle p;
        p.position = b.at + randomInBall() * b.placeSpread;
        p.velocity = b.velocity + randomInBall() * b.spread;
        // The factor just under 6 keeps the index within 0..5, the six palette entries.
        p.color = b.palette ? kPalette[static_cast<std::size_t>(random() * 5.999f)]
                            : glm::mix(b.color, b.otherColor, random());
        p.size = b.size * (0.75f + 0.5f * random());
        p.grow = b.grow;
        // With life 2 and lifeSpread 0.5 the result lies between 1 and 3 seconds; the floor keeps
        // a large spread from giving a zero or negative life.
        p.life = std::max(0.05f, b.life * (1.0f + b.lifeSpread * (random() * 2.0f - 1.0f)));
        p.gravity = b.gravity;
        p.drag = b.drag;
        p.glow = b.glow;
        p.spin = b.spin * (random() * 2.0f - 1.0f);
        p.ground = b.ground;
        addParticle(p);
    }
}

void Effects::addSkid(const SkidPiece& piece) {
    ++skidVersion_;
    if (skids_.size() < kMaxSkidPieces) {
        skids_.push_back(piece);
        return;
    }
    skids_[nextSkid_] = piece;
    nextSkid_ = (nextSkid_ + 1) % kMaxSkidPieces;
}

void Effects::skid(int track, const glm::vec3& at, const glm::vec3& side, float width, float opacity) {
    if (!enabled_ || track < 0 || track >= kSkidTracks) {
        return;
    }
    Track& t = tracks_[static_cast<std::size_t>(track)];
    const float moved = glm::distance(at, t.last);
    if (!t.down || moved > kSkidBreak) {
        t = Track{at, side, width, true};
        return;
    }
    // The stored point stays put here, so short moves add up: at 0.2 m per call, the second call
    // lays a 0.4 m piece.
    if (moved < kSkidStep) {
        return;
    }
    // The back edge reuses the side and width stored with the last point, so it matches the
    // previous piece's front edge and the strip has no gaps.
    const glm::vec3 backHalf = t.side * (t.width * 0.5f);
    const glm::vec3 frontHalf = side * (width * 0.5f);
    addSkid({{t.last - backHalf, t.last + backHalf, at - frontHalf, at + frontHalf},
             std::clamp(opacity, 0.0f, 1.0f)});
    t = Track{at, side, width, true};
}

void Effects::liftSkid(int track) {
    if (track >= 0 && track < kSkidTracks) {
        tracks_[static_cast<std::size_t>(track)].down = false;
    }
}

void Effects::update(float seconds) {
    if (particles_.empty() || seconds <= 0.0f) {
        return;
    }
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity.y -= p.gravity * seconds;
        // Clamped at zero so that a long step stops the particle instead of reversing it: drag 4
        // over 0.5 s would otherwise give a factor of -1.
        p.velocity *= std::max(0.0f, 1.0f - p.drag * seconds);
        p.position += p.velocity * seconds;
        p.size = std::max(0.0f, p.size + p.grow * seconds);
        if (p.position.y < p.ground && p.gravity > 0.0f) {
            // A falling speck bounces a little and comes to rest on the ground.
            p.position.y = p.ground;
            p.velocity *= 0.3f;
            // The vertical speed is scaled twice, so a fall at 10 m/s rebounds at 0.9 m/s.
            p.velocity.y = std::abs(p.velocity.y) * 0.3f;
        }
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    nextParticle_ = 0;
}

void Effects::clear() {
    particles_.clear();
    if (!skids_.empty()) {
        ++skidVersion_;
    }
    skids_.clear();
    nextSkid_ = 0;
    nextParticle_ = 0;
    tracks_ = {};
}

}  // namespace engine
