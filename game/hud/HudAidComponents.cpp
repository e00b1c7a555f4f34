/*
 * Registers the HUD aid components under string names, so that scene files can create them and
 * fill in their public fields. The strings are what a scene has to match, so a C++ member can be
 * renamed freely only while its string stays the same. Private state such as subscriptions and
 * counters is left out, and each component sets it up at run time.
 */
#include "game/hud/HudAidComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "engine/ui/UiComponents.h"
#include "game/hud/CompletionStarsView.h"
#include "game/hud/DriveReadout.h"
#include "game/hud/FailMessageView.h"
#include "game/hud/FirstLevelGuide.h"
#include "game/hud/HitCounterView.h"
#include "game/hud/NightOnly.h"

namespace game {

void registerHudAidComponents(engine::ComponentRegistry& r) {
    // Stars light by index, so the order of the "stars" list is the order of the reveal. A
    // "revealSeconds" of 0 lights one star per frame.
    r.add<CompletionStarsView>("CompletionStarsView")
        .field("stars", &CompletionStarsView::stars)
        .field("timeText", &CompletionStarsView::timeText)
        .field("recordText", &CompletionStarsView::recordText)
        .field("effects", &CompletionStarsView::effects)
        .field("starSound", &CompletionStarsView::starSound)
        .field("litColor", &CompletionStarsView::litColor)
        .field("unlitColor", &CompletionStarsView::unlitColor)
        .field("revealSeconds", &CompletionStarsView::revealSeconds);
    // The pointers are optional, since DriveReadout tests each for null before use; a HUD without
    // a wheel marker or beeper still shows the rest.
    r.add<DriveReadout>("DriveReadout")
        .field("speedText", &DriveReadout::speedText)
        .field("unitText", &DriveReadout::unitText)
        .field("gearText", &DriveReadout::gearText)
        .field("gearBack", &DriveReadout::gearBack)
        .field("driveColor", &DriveReadout::driveColor)
        .field("reverseColor", &DriveReadout::reverseColor)
        .field("driveTextColor", &DriveReadout::driveTextColor)
        .field("reverseTextColor", &DriveReadout::reverseTextColor)
        .field("beeper", &DriveReadout::beeper)
        .field("reverseSound", &DriveReadout::reverseSound)
        .field("wheelMarker", &DriveReadout::wheelMarker)
        .field("wheelTravel", &DriveReadout::wheelTravel)
        .field("wheelText", &DriveReadout::wheelText);
    // "ruleTexts" is indexed by the value of eFailRule, so its entries must keep the enum's order;
    // a rule past the end gives an empty text.
    r.add<FailMessageView>("FailMessageView")
        .field("failText", &FailMessageView::failText)
        .field("crashedText", &FailMessageView::crashedText)
        .field("ruleTexts", &FailMessageView::ruleTexts)
        .field("restartText", &FailMessageView::restartText)
        .field("continueFromCheckpoint", &FailMessageView::continueFromCheckpoint)
        .field("continueFromStart", &FailMessageView::continueFromStart);
    // Null entries in "countedOnly" are skipped, and a null "popup" turns the hit pop-up off.
    r.add<HitCounterView>("HitCounterView")
        .field("countedOnly", &HitCounterView::countedOnly)
        .field("popup", &HitCounterView::popup);
    r.add<NightOnly>("NightOnly").field("objects", &NightOnly::objects);
    // "hints" is indexed by step, 0 to 3; with a shorter list the panel still shows but keeps the
    // previous text. Skip is an operation because it is a method to call, not a value to set.
    r.add<FirstLevelGuide>("FirstLevelGuide")
        .field("panel", &FirstLevelGuide::panel)
        .field("hintText", &FirstLevelGuide::hintText)
        .field("waitFor", &FirstLevelGuide::waitFor)
        .field("hints", &FirstLevelGuide::hints)
        .field("driveSpeed", &FirstLevelGuide::driveSpeed)
        .field("steerDegrees", &FirstLevelGuide::steerDegrees)
        .operation("Skip", &FirstLevelGuide::Skip);
}

}  // namespace game
