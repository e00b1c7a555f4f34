#include "game/level/LevelAidComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "game/level/LevelRecord.h"
#include "game/level/RuleWatcher.h"

namespace game {

void registerLevelAidComponents(engine::ComponentRegistry& r) {
    r.add<LevelRecord>("LevelRecord").field("timer", &LevelRecord::timer);
    r.add<RuleWatcher>("RuleWatcher");
}

}  // namespace game
