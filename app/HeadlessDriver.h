#pragma once

namespace app {

class GameSession;

// Drives a prepared session headless: fixed 1/60 s frames, as fast as the machine goes, to the end of the
// script, the soak or the demo (or the game's quit). Returns the exit status.
int runHeadless(GameSession& session);

}  // namespace app
