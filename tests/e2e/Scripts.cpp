/*
 * Builds the text commands that drive a game run, one step to a function. Each piece ends in a
 * newline, so tests join them with + in the order a player moves: firstLaunch or toMenu, then
 * toGarage, then toLevel or toDaily, then drive.
 */
#include "e2e/Scripts.h"

namespace e2e {

std::string Scripts::firstLaunch(bool agree) {
    return std::string("wait 0.5\ntap AdsManager.SetGDPRActivation(") + (agree ? "true" : "false") + ")\n" +
           toMenu();
}

std::string Scripts::toMenu() {
    return "wait 3.5\nwait 2\n";
}

std::string Scripts::toGarage(int mode) {
    return "tap Menu_UI_Controllers.TapToPlay\nwait 0.5\nclose-ad\ntap "
           "Menu_UI_Controllers.ModePanelButtonsCall(" +
           std::to_string(mode) + ")\nwait 0.5\n";
}

std::string Scripts::toLevel(int level) {
    return "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\n"
           "tap Menu_UI_Controllers.SelectLevel(" +
           std::to_string(level) + ")\ntap Menu_UI_Controllers.Play\n" + afterReload();
}

std::string Scripts::toDaily() {
    return "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\ntap-object DailyTile\n" +
           afterReload();
}

std::string Scripts::drive() {
    return "autopilot\nwait 0.5\nclose-ad\nwait 0.3\n";
}

// toLevel and toDaily already end with this; a script that taps Play itself has to add it.
std::string Scripts::afterReload() {
    return "wait 1.5\ntap Generic_UI_Controllers.ObjectiveOk\nwait 0.3\n";
}

}  // namespace e2e
