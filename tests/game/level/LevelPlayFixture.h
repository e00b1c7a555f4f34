#pragma once

#include <optional>
#include <string>

#include "LevelScene.h"
#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/core/ChosenMode.h"
#include "game/core/Enumerations.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "support/EngineFixture.h"

namespace game::testing {

// Plays a level of LevelScene: stores the choices the menu would have stored, loads the scene and runs its
// first frame (every start step). Contacts are injected between the player's vehicle and scene objects.
class LevelPlayFixture : public testing_support::EngineFixture {
  protected:
    LevelScene& start(int levelno, eModeState mode, int vehicleno = 0,
                      const LevelSceneOptions& options = {}) {
        engine->prefs().setInt(keys::levelno, levelno);
        engine->prefs().setInt(keys::vehicleno, vehicleno);
        ChosenMode::stored = mode;
        playerIndex_ = vehicleno;
        load([&](engine::Scene& s) { level.emplace(s, options); });
        frames(1);
        return *level;
    }

    engine::SceneObject& player() const { return level->vehicle(playerIndex_); }
    void enter(engine::SceneObject& volume) { engine->reportTriggerEnter(player(), volume); }
    void leave(engine::SceneObject& volume) { engine->reportTriggerExit(player(), volume); }
    void hit(engine::SceneObject& solid) { engine->reportCollisionEnter(player(), solid); }
    float timeScale() const { return engine->time().timeScale; }

    // Takes every sequence checkpoint of layout (group, level) in order, so that the bay opens.
    void takeAllCheckpoints(int group, int level) {
        engine::SceneObject& sequence = *this->level->layout(group, level).findChild("checkpoints");
        while (sequence.childCount() > 0) {
            enter(*sequence.child(0));
            seconds(0.35f);
        }
    }
    // Enters the bay entry volume and `spots` parking volumes of layout (group, level).
    void parkInto(int group, int level, int spots) {
        enter(*this->level->bay(group, level).findChild("Entry"));
        for (int i = 0; i < spots; ++i) {
            enter(this->level->spot(group, level, i));
        }
    }

    std::optional<LevelScene> level;

  private:
    int playerIndex_ = 0;
};

}  // namespace game::testing
