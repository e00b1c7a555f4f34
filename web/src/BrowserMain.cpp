// The browser build's entry: reads the page's query (`?script=NAME` plays data/NAME as --script does),
// mounts the persistent preferences folder, then starts the game.
#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/Printable.h"
#include "web/src/BrowserGame.h"
#include "web/src/BrowserHost.h"
#include "web/src/BrowserStorage.h"
#include "web/src/ScriptName.h"

// browser.js
extern "C" {
char* curbside_query_value(const char* name, int* length);
void curbside_session_ended(int status, int frames);
}

namespace {

web::BrowserGame* theGame = nullptr;  // lives as long as the page

void storageReady(int) {
    theGame->start();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE web::BrowserGame* curbside_game() {
    return theGame;
}

// A motion sensor reading (m/s^2 against gravity, the device's portrait axes) and how far the screen is
// turned (degrees counter-clockwise); the page sends only complete readings.
extern "C" EMSCRIPTEN_KEEPALIVE void curbside_set_tilt(float x, float y, float z, int screenAngleDegrees) {
    if (theGame) {
        theGame->setTilt(x, y, z, screenAngleDegrees);
    }
}

int main() {
    app::Options options;
    options.dataDir = "/data";
    int length = 0;
    if (char* script = curbside_query_value("script", &length)) {
        const std::string name(script, static_cast<std::size_t>(length));
        std::free(script);
        if (!web::isScriptName(name)) {
            std::cerr << "curbside: bad script name in the page address: " << engine::printable(name)
                      << " (a file name in the data folder: letters, digits, '.', '-', '_')\n";
            curbside_session_ended(2, 0);
            return 0;
        }
        options.scriptFile = "/data/" + name;
    }
    const std::string prefsPath = *web::BrowserHost().preferencesPath();
    theGame = new web::BrowserGame(options);
    web::BrowserStorage::mount(std::filesystem::path(prefsPath).parent_path().string(), storageReady);
    return 0;
}
