/*
 * Turns the command line into usage text, the version, the daily command or a played session,
 * tested in that order after a parse error has had its chance to end the run with status 2.
 */
#include <iostream>
#include <variant>

#include "app/DailyCommand.h"
#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "app/WindowDriver.h"
#include "engine/host/DesktopHost.h"

namespace {

int play(const app::Options& options) {
    // Asked before the host and session exist, so a missing display ends the run with nothing
    // prepared.
    if (!options.headless && !app::windowAvailable()) {
        std::cerr << "curbside: no display found (no window can open here); run with --headless to play "
                     "without a window, e.g. curbside --headless --script FILE\n";
        return 1;
    }
    engine::DesktopHost host;
    app::GameSession session(options, host);
    int status = 0;
    if (auto failed = session.prepare()) {
        status = *failed;
    } else {
        status = options.headless ? app::runHeadless(session) : app::runWindow(session);
    }
    // Reached after a failed prepare as well, so the dump and the ads journal are still attempted.
    if (options.dumpPrefs) {
        session.dumpPreferences();
    }
    // The journal call comes first in the test, so it runs whatever the status; its failure gives
    // 2 only when nothing failed before, and an earlier 1 stays 1.
    if (!session.writeAdsJournal() && status == 0) {
        status = 2;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = app::parseOptions(argc - 1, argv + 1);
    if (auto* error = std::get_if<app::OptionsError>(&parsed)) {
        std::cerr << error->message << "\n";
        return 2;
    }
    const auto& options = std::get<app::Options>(parsed);
    if (options.help) {
        std::cout << app::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "curbside " << CURBSIDE_VERSION << "\n";
        return 0;
    }
    if (options.daily || options.dailySeed) {
        return app::runDaily(options);
    }
    return play(options);
}
