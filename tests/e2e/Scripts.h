#pragma once

#include <string>

namespace e2e {

// Pieces of scripted sessions, as a player goes through the game: each returns script lines.
class Scripts {
  public:
    // First launch: answer the consent dialog, then on to the menu.
    static std::string firstLaunch(bool agree);
    // Wait out the start-up splash and the menu's splash cover.
    static std::string toMenu();
    // From the menu's header through the mode panel (1 day, 2 night) into the garage.
    static std::string toGarage(int mode);
    // From the garage through the level panel into level `level`, objective dialog closed.
    static std::string toLevel(int level);
    // From the garage through the level panel's DAILY tile into the day's level, objective dialog closed.
    static std::string toDaily();
    // The autopilot drives to an outcome; the ad shown with the outcome dialog is closed.
    static std::string drive();
    // A level start after a reload (replay, next level, continue): the objective dialog closed.
    static std::string afterReload();
};

}  // namespace e2e
