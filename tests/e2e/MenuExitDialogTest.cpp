// The menu's exit dialog as a player meets it, by the back key and by its own buttons.

#include <gtest/gtest.h>

#include <string>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;
using e2e::Scripts;

// Each NO must leave the title's buttons free to tap; the last back key opens the dialog again, so its NO
// can be tapped once more.
TEST(MenuExitDialog, NoClosesItHoweverItWasOpenedAndTheBackKeyOpensWhatIsClosed) {
    GameRun game;
    const std::string no = "tap Menu_UI_Controllers.ExitBtn(false)\nwait 0.5\n";
    const RunResult r = game.play(Scripts::firstLaunch(true) + "key back\nwait 0.5\nclose-ad\n" + no +
                                  "tap Menu_UI_Controllers.ExitBtn(true)\nwait 0.5\nclose-ad\n" + no +
                                  "key back\nwait 0.5\n" + no + "tap Menu_UI_Controllers.TapToPlay\nquit\n");
    EXPECT_EQ(r.status, 0) << r.summary();
}

}  // namespace
