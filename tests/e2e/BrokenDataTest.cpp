// A scene file with an error stops the game before it starts: one line on stderr naming the file and the
// place in it, exit status 2, and the player's saved preferences untouched.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/GameRun.h"
#include "e2e/ShippedScene.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameRun;
using nlohmann::json;

json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

void writeJson(const fs::path& p, const json& j) {
    std::ofstream(p) << j.dump(1);
}

// The first object (depth first) named `name`, as a JSON pointer below "/objects".
json* findObject(json& objects, const std::string& name, std::string& pointer) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        json& o = objects[i];
        const std::string here = pointer + "/" + std::to_string(i);
        if (o.value("name", "") == name) {
            pointer = here;
            return &o;
        }
        if (o.contains("children")) {
            std::string below = here + "/children";
            if (json* found = findObject(o["children"], name, below)) {
                pointer = below;
                return found;
            }
        }
    }
    return nullptr;
}

struct Breakage {
    const char* what;
    const char* file;
    // Breaks the document; returns the JSON path the message must name ("" for file-level errors).
    std::function<std::string(json&)> apply;
    const char* message;
};

std::string componentOf(json& doc, const std::string& object, const std::string& type, json** out) {
    std::string pointer = "/objects";
    json* o = findObject(doc["objects"], object, pointer);
    EXPECT_NE(o, nullptr) << object;
    json& comps = (*o)["components"];
    for (std::size_t i = 0; i < comps.size(); ++i) {
        if (comps[i]["type"] == type) {
            *out = &comps[i];
            return pointer + "/components/" + std::to_string(i);
        }
    }
    ADD_FAILURE() << object << " has no " << type;
    return pointer;
}

const Breakage kBreakages[] = {
    {"an unknown component", "level.json",
     [](json& doc) {
         std::string p = "/objects";
         json* o = findObject(doc["objects"], "EndStatus", p);
         (*o)["components"].push_back({{"type", "ScoreBoard"}});
         return p + "/components/" + std::to_string((*o)["components"].size() - 1) + "/type";
     },
     "unknown component \"ScoreBoard\""},
    {"an unknown field", "menu.json",
     [](json& doc) {
         json* c = nullptr;
         const std::string p = componentOf(doc, "MenuControllers", "Menu_UI_Controllers", &c);
         (*c)["Vehicels"] = (*c)["Vehicles"];
         return p + "/Vehicels";
     },
     "component Menu_UI_Controllers has no field \"Vehicels\""},
    {"a reference to a missing object", "startup.json",
     [](json& doc) {
         json* c = nullptr;
         const std::string p = componentOf(doc, "AdsManager", "AdsManager", &c);
         (*c)["GDPRDialoge"] = "Splash/ConsentDialogue";
         return p + "/GDPRDialoge";
     },
     "no object at path \"Splash/ConsentDialogue\""},
    {"a value of the wrong type", "level.json",
     [](json& doc) {
         json* c = nullptr;
         const std::string p = componentOf(doc, "Timer", "Timer", &c);
         (*c)["levelsMin"] = "one";
         return p + "/levelsMin";
     },
     "expected an array"},
    {"a button bound to a missing operation", "menu.json",
     [](json& doc) {
         json* c = nullptr;
         const std::string p = componentOf(doc, "TapToPlayButton", "Button", &c);
         (*c)["onClick"]["operation"] = "TapToPlai";
         return p + "/onClick/operation";
     },
     "component Menu_UI_Controllers has no operation \"TapToPlai\""},
};

class BrokenData : public ::testing::Test {
  protected:
    // A copy of the game's data folder to break.
    fs::path copyData(const GameRun& game) {
        const fs::path data = fs::path(game.folder()) / "data";
        fs::copy(e2e::ShippedScene::dataDir(), data, fs::copy_options::recursive);
        return data;
    }
};

TEST_F(BrokenData, EachErrorIsOneMessageWithTheFileAndJsonPathAndExitStatusTwo) {
    for (const Breakage& b : kBreakages) {
        SCOPED_TRACE(b.what);
        GameRun game;
        game.seed({{"cash", 1234}, {"GDPRPolicy", 1}});
        const fs::path data = copyData(game);
        const fs::path file = data / "scenes" / b.file;
        json doc = readJson(file);
        const std::string where = b.apply(doc);
        writeJson(file, doc);

        const auto r = game.play("wait 1\nquit\n", "--data '" + data.string() + "'");
        EXPECT_EQ(r.status, 2) << r.summary();
        const std::string expected = file.string() + ": at " + where + ": " + b.message;
        EXPECT_NE(r.err.find(expected), std::string::npos) << "expected: " << expected << "\n" << r.summary();
        EXPECT_EQ(r.intPref("cash"), 1234) << "nothing saved is lost";
    }
}

TEST_F(BrokenData, AMissingOrMalformedSceneFileIsNamed) {
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        {"cannot open file", [](const fs::path& f) { fs::remove(f); }},
        {"adtest.json", [](const fs::path& f) { std::ofstream(f) << "{\"objects\": [ {\"name\": "; }},
    };
    for (const auto& [message, breakFile] : cases) {
        SCOPED_TRACE(message);
        GameRun game;
        const fs::path data = copyData(game);
        const fs::path file = data / "scenes" / "adtest.json";
        breakFile(file);
        const auto r = game.play("wait 1\nquit\n", "--data '" + data.string() + "'");
        EXPECT_EQ(r.status, 2) << r.summary();
        EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.summary();
        EXPECT_NE(r.err.find(message), std::string::npos) << r.summary();
    }
}

}  // namespace
