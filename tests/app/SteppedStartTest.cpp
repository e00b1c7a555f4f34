// A host that must not hold its thread for long starts the session without reading any scene file and
// checks them a step at a time while the first scene plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/host/DesktopHost.h"
#include "engine/prefs/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

class SteppedStartTest : public ::testing::Test {
  protected:
    SteppedStartTest() {
        fs::copy(fs::path(CURBSIDE_SOURCE_DIR) / "data", data(), fs::copy_options::recursive);
        options.headless = true;
        options.prefsPath = folder.path() + "/prefs.txt";
        options.dataDir = data();
    }
    std::string data() const { return folder.path() + "/data"; }

    curbside_test::TemporaryFolder folder;
    app::Options options;
    engine::DesktopHost host;
};

TEST_F(SteppedStartTest, EachSceneIsReadAndBuiltInStepsOfItsOwnAndASceneLoadedFirstIsCheckedByTheLoad) {
    app::GameSession session(options, host);
    ASSERT_FALSE(session.prepareWithoutScenes().has_value());
    EXPECT_EQ(session.sceneBuildCount(), 0);
    EXPECT_FALSE(session.sceneChecked(0));
    ASSERT_FALSE(session.checkNextScene().has_value());  // read
    EXPECT_FALSE(session.sceneChecked(0));
    ASSERT_FALSE(session.checkNextScene().has_value());  // built
    EXPECT_TRUE(session.sceneChecked(0));
    EXPECT_EQ(session.sceneBuildCount(), 1);

    session.engine().loadSceneNow(1);  // the menu, before its check
    EXPECT_EQ(session.engine().activeScene().name(), "menu");
    EXPECT_TRUE(session.sceneChecked(1));
    EXPECT_EQ(session.sceneBuildCount(), 2);

    int steps = 0;
    while (!session.allScenesChecked()) {
        ASSERT_FALSE(session.checkNextScene().has_value());
        ++steps;
    }
    EXPECT_EQ(steps, 4);  // the level and the ad test scenes, each read then built
    EXPECT_EQ(session.sceneBuildCount(), 4);
    session.engine().loadSceneNow(0);  // the scene built by its check
    EXPECT_EQ(session.sceneBuildCount(), 4);
}

TEST_F(SteppedStartTest, ABrokenSceneFileFoundByALaterStepEndsTheSessionNamingTheFile) {
    std::ofstream(data() + "/scenes/level.json") << "{\"objects\": [";
    app::GameSession session(options, host);
    ASSERT_FALSE(session.prepareWithoutScenes().has_value());
    testing::internal::CaptureStderr();
    std::optional<int> failed;
    for (int step = 0; step < 8 && !failed; ++step) {
        failed = session.checkNextScene();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failed, 2);
    EXPECT_NE(err.find("level.json"), std::string::npos) << err;
    EXPECT_TRUE(session.sceneChecked(1));
    EXPECT_FALSE(session.sceneChecked(2));
}

}  // namespace
