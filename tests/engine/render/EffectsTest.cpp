// The world's passing effects: particles that fly, fade and die within a fixed capacity, skid marks laid
// piece by piece along a wheel's track, and the switch the player's low graphics turns off.
#include "engine/render/Effects.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Bursts from one metre up, so that gravity has room to work; fields not set here keep
// ParticleBurst's defaults.
ParticleBurst puff(int count, float life = 1.0f) {
    ParticleBurst b;
    b.at = {0.0f, 1.0f, 0.0f};
    b.count = count;
    b.life = life;
    return b;
}

TEST(Effects, ParticlesMoveAgeAndGoWhenTheirLifeIsOver) {
    Effects effects;
    ParticleBurst b = puff(10, 0.5f);
    b.velocity = {0.0f, 2.0f, 0.0f};
    // Without spread the particles share one velocity, which makes the height predictable: 1 + 2 *
    // 0.25 = 1.5 after the first update.
    b.spread = 0.0f;
    b.grow = 1.0f;
    effects.burst(b);
    ASSERT_EQ(effects.particles().size(), 10u);
    effects.update(0.25f);
    EXPECT_NEAR(effects.particles().front().position.y, 1.5f, 1e-4f);
    EXPECT_GT(effects.particles().front().size, b.size);
    // The age is now 0.55 s, past the life of 0.5 s.
    effects.update(0.3f);
    EXPECT_TRUE(effects.particles().empty());
}

TEST(Effects, AFullCapacityMakesRoomForTheNewestAndAFallingSpeckRestsOnTheGround) {
    Effects effects;
    // Fills the store to the brim. The 10 s life outlasts the two seconds simulated below, so none
    // of these die by age.
    effects.burst(puff(static_cast<int>(Effects::kMaxParticles), 10.0f));
    ParticleBurst heavy = puff(5, 10.0f);
    heavy.gravity = 9.8f;
    heavy.ground = 0.2f;
    heavy.color = {1.0f, 0.0f, 0.0f, 1.0f};
    // Both colours are the same so that the exact comparison below recognises each heavy speck.
    heavy.otherColor = heavy.color;
    effects.burst(heavy);
    ASSERT_EQ(effects.particles().size(), Effects::kMaxParticles);
    int red = 0;
    for (const Particle& p : effects.particles()) {
        red += p.color == heavy.color;
    }
    // All five newcomers are in although the store was full, so older particles gave way to them.
    EXPECT_EQ(red, 5);
    // Two seconds in steps of 1/60 s. A fall from rest over the 0.8 m down to the ground takes
    // about 0.4 s, so the specks have long landed.
    for (int i = 0; i < 120; ++i) {
        effects.update(1.0f / 60.0f);
    }
    for (const Particle& p : effects.particles()) {
        if (p.gravity > 0.0f) {
            EXPECT_NEAR(p.position.y, 0.2f, 0.05f);
        }
    }
}

TEST(Effects, ASkidTrackLaysPiecesAsTheWheelMovesAndStartsAfreshAfterALiftOrAJump) {
    Effects effects;
    const glm::vec3 side(1.0f, 0.0f, 0.0f);
    effects.skid(0, {0.0f, 0.0f, 0.0f}, side, 0.2f, 0.5f);  // where the mark starts
    EXPECT_TRUE(effects.skidPieces().empty());
    effects.skid(0, {0.0f, 0.0f, 0.1f}, side, 0.2f, 0.5f);  // too short a step for a piece
    EXPECT_TRUE(effects.skidPieces().empty());
    effects.skid(0, {0.0f, 0.0f, 0.5f}, side, 0.2f, 0.5f);
    ASSERT_EQ(effects.skidPieces().size(), 1u);
    const SkidPiece& piece = effects.skidPieces().front();
    // The corners lie half the width, 0.1, to either side of the track. The piece begins at z = 0
    // and not at 0.1, so the step that was too short did not move the mark's start.
    EXPECT_EQ(piece.corners[0], glm::vec3(-0.1f, 0.0f, 0.0f));
    EXPECT_EQ(piece.corners[3], glm::vec3(0.1f, 0.0f, 0.5f));
    const auto version = effects.skidVersion();

    effects.liftSkid(0);
    effects.skid(0, {0.0f, 0.0f, 1.0f}, side, 0.2f, 0.5f);  // a new mark starts: no piece across the gap
    EXPECT_EQ(effects.skidPieces().size(), 1u);
    effects.skid(0, {0.0f, 0.0f, 9.0f}, side, 0.2f, 0.5f);  // a jump (a reset) starts afresh as well
    EXPECT_EQ(effects.skidPieces().size(), 1u);
    // Starting a mark lays nothing, so the version must not change either.
    EXPECT_EQ(effects.skidVersion(), version);
    effects.skid(-1, {0.0f, 0.0f, 0.0f}, side, 0.2f, 0.5f);  // no such track: ignored
    // kSkidTracks is one past the last valid track number.
    effects.skid(Effects::kSkidTracks, {0.0f, 0.0f, 0.0f}, side, 0.2f, 0.5f);
    EXPECT_EQ(effects.skidPieces().size(), 1u);
}

TEST(Effects, SkidMarksKeepTheNewestWhenTheCapacityIsFull) {
    Effects effects;
    const std::size_t laid = Effects::kMaxSkidPieces + 10;
    // The bound is inclusive because the first call only starts the mark: laid + 1 calls lay that
    // many pieces less one, ten more than fit.
    for (std::size_t i = 0; i <= laid; ++i) {
        effects.skid(1, {0.0f, 0.0f, 0.5f * static_cast<float>(i)}, {1.0f, 0.0f, 0.0f}, 0.2f, 0.5f);
    }
    EXPECT_EQ(effects.skidPieces().size(), Effects::kMaxSkidPieces);
    // Looks through all the pieces, so the test does not depend on the order in which they are
    // stored.
    float farthest = 0.0f;
    for (const SkidPiece& p : effects.skidPieces()) {
        farthest = std::max(farthest, p.corners[3].z);
    }
    EXPECT_FLOAT_EQ(farthest, 0.5f * static_cast<float>(laid));
}

TEST(Effects, SwitchedOffItHoldsNothingAndTakesNothingIn) {
    Effects effects;
    effects.burst(puff(3));
    effects.skid(0, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.2f, 0.5f);
    // The second call lays a piece, so that switching off has something to clear.
    effects.skid(0, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, 0.2f, 0.5f);
    effects.setEnabled(false);
    EXPECT_TRUE(effects.particles().empty());
    EXPECT_TRUE(effects.skidPieces().empty());
    effects.burst(puff(3));
    effects.skid(0, {0.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 0.0f}, 0.2f, 0.5f);
    // Two calls again, since a single one would lay nothing even when switched on.
    effects.skid(0, {0.0f, 0.0f, 3.0f}, {1.0f, 0.0f, 0.0f}, 0.2f, 0.5f);
    EXPECT_TRUE(effects.particles().empty());
    EXPECT_TRUE(effects.skidPieces().empty());
    effects.setEnabled(true);
    effects.burst(puff(3));
    // Three and not more: neither the cleared burst nor the refused one comes back.
    EXPECT_EQ(effects.particles().size(), 3u);
}

}  // namespace
}  // namespace engine
