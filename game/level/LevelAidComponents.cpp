/*
 * Binds the names of the level's aid components, and of their fields and operations, to the C++
 * types and members behind them. Each block adds one component type and chains its members onto
 * that entry. Nothing is created here; the function only fills the registry it is given.
 */
#include "game/level/LevelAidComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "engine/ui/UiComponents.h"
#include "game/level/BirdsEyeView.h"
#include "game/level/ImpactFeedback.h"
#include "game/level/LevelRecord.h"
#include "game/level/ParkingCoach.h"
#include "game/level/ReversingGuide.h"
#include "vehicle/ChaseCamera.h"

namespace game {

// The strings are separate from the C++ identifiers: renaming a member leaves its registered name
// as it was, while changing a string changes the name the member is known by.
void registerLevelAidComponents(engine::ComponentRegistry& r) {
    // The object named here should carry the Timer. Without one the par counts as 0, and a win
    // earns two stars at most.
    r.add<LevelRecord>("LevelRecord").field("timer", &LevelRecord::timer);
    r.add<ReversingGuide>("ReversingGuide")
        .field("lines", &ReversingGuide::lines)
        .field("left", &ReversingGuide::left)
        .field("right", &ReversingGuide::right)
        .field("lengthMetres", &ReversingGuide::lengthMetres)
        .field("groundHeight", &ReversingGuide::groundHeight);
    // Operations bind methods, so these two can be reached by name just as the fields are.
    r.add<BirdsEyeView>("BirdsEyeView")
        .field("view", &BirdsEyeView::view)
        .field("heightMetres", &BirdsEyeView::heightMetres)
        .operation("Hold", &BirdsEyeView::Hold)
        .operation("Release", &BirdsEyeView::Release);
    // The flash, camera and effects may each stay unset; the impact then skips that part and still
    // gives the others. Keep leastShare at 1 or below, since it is the lower bound of a clamp that
    // ends at 1.
    r.add<ImpactFeedback>("ImpactFeedback")
        .field("flash", &ImpactFeedback::flash)
        .field("camera", &ImpactFeedback::camera)
        .field("effects", &ImpactFeedback::effects)
        .field("hitSound", &ImpactFeedback::hitSound)
        .field("fullImpactSpeed", &ImpactFeedback::fullImpactSpeed)
        .field("leastShare", &ImpactFeedback::leastShare)
        .field("flashSeconds", &ImpactFeedback::flashSeconds)
        .field("flashOpacity", &ImpactFeedback::flashOpacity)
        .field("shakeMetres", &ImpactFeedback::shakeMetres)
        .field("shakeSeconds", &ImpactFeedback::shakeSeconds);
    r.add<ParkingCoach>("ParkingCoach")
        .field("levelManager", &ParkingCoach::levelManager)
        .field("panel", &ParkingCoach::panel)
        .field("coverText", &ParkingCoach::coverText)
        .field("offsetText", &ParkingCoach::offsetText)
        .field("angleText", &ParkingCoach::angleText)
        .field("alongText", &ParkingCoach::alongText)
        .field("holdRing", &ParkingCoach::holdRing)
        .field("winSeconds", &ParkingCoach::winSeconds)
        .field("cornerMarks", &ParkingCoach::cornerMarks)
        .field("stepMaterials", &ParkingCoach::stepMaterials)
        .field("sensors", &ParkingCoach::sensors)
        .field("stepColors", &ParkingCoach::stepColors)
        .field("stepDistances", &ParkingCoach::stepDistances)
        .field("beeper", &ParkingCoach::beeper)
        .field("beepSound", &ParkingCoach::beepSound)
        .field("beepIntervals", &ParkingCoach::beepIntervals)
        .field("idleMaterial", &ParkingCoach::idleMaterial)
        .field("partMaterial", &ParkingCoach::partMaterial)
        .field("fullMaterial", &ParkingCoach::fullMaterial);
}

}  // namespace game
