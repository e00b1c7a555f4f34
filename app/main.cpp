#include <iostream>
#include <variant>

#include "app/GameSession.h"
#include "app/Options.h"

namespace {

int play(const app::Options& options) {
    app::GameSession session(options);
    int status = 0;
    if (auto failed = session.prepare()) {
        status = *failed;
    } else {
        if (!options.headless) {
            std::cerr << "curbside: this build has no window; running headless (use --headless to say so)\n";
        }
        status = session.runHeadless();
    }
    if (options.dumpPrefs) {
        session.dumpPreferences();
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
    return play(options);
}
