/*
 * Defines the player aids' signals, constant-initialised so that they are usable before any
 * dynamic initialiser runs.
 */
#include "game/core/PlayerAidEvents.h"

namespace game {

constinit Signal<int> PlayerAidEvents::HurdleHitEvent;
constinit Signal<eFailRule> PlayerAidEvents::RuleBrokenEvent;
constinit Signal<const LevelResult&> PlayerAidEvents::LevelResultEvent;
constinit Signal<bool> PlayerAidEvents::GuideCaptionShownEvent;

}  // namespace game
