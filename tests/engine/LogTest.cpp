/*
 * Checks the exact text of log lines: info stands bare, warnings and errors carry a prefix, and a
 * component's data warning names its object and scene.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "support/EngineFixture.h"

namespace {

using LogTest = testing_support::EngineFixture;

TEST_F(LogTest, EachLevelHasItsPrefix) {
    log.info("loaded");
    log.info("counter value : ", "0.3");
    log.warning("the data lacks a thing");
    log.error("cannot go on");
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"loaded", "counter value : 0.3", "warning: the data lacks a thing",
                                        "error: cannot go on"}));
}

TEST_F(LogTest, ADataWarningNamesTheObjectsPathAndItsScene) {
    engine::Component* probe = nullptr;
    load([&](engine::Scene& s) {
        auto& root = s.createObject("Level01");
        // Made a child of the root, so the warning has to give the whole path and not just
        // "Gate1".
        probe = &s.createObject("Gate1", &root).addComponent<engine::Component>();
    });
    probe->warnAboutData("Gate: no arch");
    EXPECT_EQ(log.count("warning: Level01/Gate1 (scene \"fixture\"): Gate: no arch"), 1);
}

}  // namespace
