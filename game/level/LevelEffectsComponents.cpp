/*
 * Binds the names of the level's visual effect components and their tunable fields to the C++
 * members, one chained block per component type.
 */
#include "game/level/LevelEffectsComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "game/level/BayGlow.h"
#include "game/level/CelebrationBurst.h"
#include "game/level/DriveEffects.h"

namespace game {

void registerLevelEffectsComponents(engine::ComponentRegistry& r) {
    // The brakeSpeed value also sets the handbrake's threshold, at 0.6 of it: raising it from 4 to
    // 5 moves that threshold from 2.4 to 3 m/s.
    r.add<DriveEffects>("DriveEffects")
        .field("hardBrake", &DriveEffects::hardBrake)
        .field("brakeSpeed", &DriveEffects::brakeSpeed)
        .field("slideSpeed", &DriveEffects::slideSpeed)
        .field("sharpSteer", &DriveEffects::sharpSteer)
        .field("turnSpeed", &DriveEffects::turnSpeed)
        .field("smokeSeconds", &DriveEffects::smokeSeconds);
    r.add<BayGlow>("BayGlow")
        .field("enteredGlow", &BayGlow::enteredGlow)
        .field("fadeSeconds", &BayGlow::fadeSeconds);
    r.add<CelebrationBurst>("CelebrationBurst")
        .field("atWin", &CelebrationBurst::atWin)
        .field("waves", &CelebrationBurst::waves)
        .field("waveSeconds", &CelebrationBurst::waveSeconds)
        .field("confettiPerWave", &CelebrationBurst::confettiPerWave);
}

}  // namespace game
