/*
 * Registers the ghost recorder and the ghost car under the names "GhostRecorder" and "GhostCar",
 * and binds the car's three fields and its toggle operation to names too.
 */
#include "game/ghost/GhostComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "engine/ui/UiComponents.h"
#include "game/ghost/GhostCar.h"
#include "game/ghost/GhostRecorder.h"

namespace game {

void registerGhostComponents(engine::ComponentRegistry& r) {
    r.add<GhostRecorder>("GhostRecorder");
    r.add<GhostCar>("GhostCar")
        .field("Vehicles", &GhostCar::Vehicles)
        .field("toggleText", &GhostCar::toggleText)
        .field("opacity", &GhostCar::opacity)
        .operation("ToggleGhost", &GhostCar::ToggleGhost);
}

}  // namespace game
