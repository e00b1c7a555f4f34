// A scene file with an error stops the game before it starts: one line on stderr naming the file and the
// place in it, exit status 2, and the player's saved preferences untouched.

#include <gtest/gtest.h>

#include <sys/stat.h>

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

// parse throws on malformed text, so a shipped file that is not JSON fails the test here, before
// the game runs.
json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

void writeJson(const fs::path& p, const json& j) {
    // nlohmann's json sorts the names in an object, so the file comes back in another order.
    // Arrays keep theirs, and the indices in the expected JSON paths rest on that.
    std::ofstream(p) << j.dump(1);
}

// The first object (depth first) named `name`, as a JSON pointer below "/objects".
json* findObject(json& objects, const std::string& name, std::string& pointer) {
    // `pointer` comes in as the path of the array to search and changes only on a find. From
    // "/objects", a match in the first child of the third object gives "/objects/2/children/0".
    for (std::size_t i = 0; i < objects.size(); ++i) {
        json& o = objects[i];
        const std::string here = pointer + "/" + std::to_string(i);
        if (o.value("name", "") == name) {
            pointer = here;
            return &o;
        }
        if (o.contains("children")) {
            // The search below gets a path of its own, so a branch without the name leaves
            // `pointer` as it was for the next sibling.
            std::string below = here + "/children";
            if (json* found = findObject(o["children"], name, below)) {
                pointer = below;
                return found;
            }
        }
    }
    return nullptr;
}

// One fault put into a parsed scene. The test joins the file, the path that `apply` returns and
// `message` into the text it looks for on stderr.
struct Breakage {
    const char* what;
    const char* file;
    // Breaks the document; returns the JSON path the message must name ("" for file-level errors).
    std::function<std::string(json&)> apply;
    const char* message;
};

// Returns the JSON path of the object's first component of that type and points `*out` at it. The
// pointer leads into `doc`, so it holds only until that components array is resized.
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
         // The new component went to the end, so its index is the new size less one.
         return p + "/components/" + std::to_string((*o)["components"].size() - 1) + "/type";
     },
     "unknown component \"ScoreBoard\""},
    {"an unknown field", "menu.json",
     [](json& doc) {
         // The value is copied under the misspelt name and the right field stays, so the unknown
         // name is the only fault.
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
         // The path must lead to the field that holds the reference, as the object it names does
         // not exist.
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
         // The path points into the Button, but the message names Menu_UI_Controllers, the
         // component that the button's operation is looked up on.
         return p + "/onClick/operation";
     },
     "component Menu_UI_Controllers has no operation \"TapToPlai\""},
};

class BrokenData : public ::testing::Test {
  protected:
    // A copy of the game's data folder to break.
    fs::path copyData(const GameRun& game) {
        // The copy lies in the run's own folder, so the shipped files stay as they are.
        const fs::path data = fs::path(game.folder()) / "data";
        fs::copy(e2e::ShippedScene::dataDir(), data, fs::copy_options::recursive);
        return data;
    }
};

TEST_F(BrokenData, EachErrorIsOneMessageWithTheFileAndJsonPathAndExitStatusTwo) {
    for (const Breakage& b : kBreakages) {
        SCOPED_TRACE(b.what);
        // A new run and a new copy for each breakage, so faults do not add up and the message can
        // come from this one alone.
        GameRun game;
        game.seed({{"cash", 1234}, {"GDPRPolicy", 1}});
        const fs::path data = copyData(game);
        const fs::path file = data / "scenes" / b.file;
        json doc = readJson(file);
        const std::string where = b.apply(doc);
        writeJson(file, doc);

        const auto r = game.play("wait 1\nquit\n", "--data '" + data.string() + "'");
        EXPECT_EQ(r.status, 2) << r.summary();
        // With a made-up index this reads: .../scenes/level.json: at /objects/4/components/2/type:
        // unknown component "ScoreBoard".
        const std::string expected = file.string() + ": at " + where + ": " + b.message;
        EXPECT_NE(r.err.find(expected), std::string::npos) << "expected: " << expected << "\n" << r.summary();
        EXPECT_EQ(r.intPref("cash"), 1234) << "nothing saved is lost";
    }
}

TEST_F(BrokenData, AMissingOrMalformedSceneFileIsNamed) {
    // The removed file has a fixed message to look for. For the cut-off one only the file's name
    // is asked for, so the parser's wording is left open.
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
        // The script only waits and quits, so the error must come from checking the scene files,
        // not from play reaching this scene.
        const auto r = game.play("wait 1\nquit\n", "--data '" + data.string() + "'");
        EXPECT_EQ(r.status, 2) << r.summary();
        EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.summary();
        EXPECT_NE(r.err.find(message), std::string::npos) << r.summary();
    }
}

std::string readText(const fs::path& p) {
    // Binary mode keeps the bytes as they are, since the faults below are placed by exact
    // character.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Replaces the first `from` in the file.
void edit(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = readText(p);
    const auto at = text.find(from);
    // If the shipped file no longer has this text, the edit fails here instead of leaving the file
    // whole. The assertion returns from edit() only; the caller goes on.
    ASSERT_NE(at, std::string::npos) << from << " in " << p;
    writeText(p, text.replace(at, from.size(), to));
}

// 86 characters of the key's form: the stand-in for a real AppLovin SDK key.
const std::string kSdkKey = "Zq" + std::string(84, 'k');

// A fault made in a file's text or in the file system. These cannot go through a json value as a
// Breakage does: a number too large, a NUL byte, a directory or a pipe in the file's place.
struct FileFault {
    const char* what;
    // Breaks a file of the copied data folder (or makes one); returns the extra command-line arguments.
    std::function<std::string(const fs::path& data)> apply;
    // The message, with {data} for the data folder.
    std::string message;
};

const FileFault kFileFaults[] = {
    {"a number beyond a double in a scene",
     [](const fs::path& data) {
         // 1e400 is well-formed JSON, but the largest double is about 1.8e308.
         edit(data / "scenes/adtest.json", "\"objects\": [", "\"objects\": [1e400, ");
         return "";
     },
     "{data}/scenes/adtest.json: line 3, column 15: number outside the range of a double"},
    {"a number beyond a double in the ads configuration",
     [](const fs::path& data) {
         // The line and column in these messages follow the layout of the shipped file, so a line
         // added above this setting changes the expected text.
         edit(data / "ads-config.json", "\"seed\": 20240611", "\"seed\": 2e400");
         return "";
     },
     "{data}/ads-config.json: line 24, column 13: number outside the range of a double"},
    {"an unfinished string holding the SDK key",
     [](const fs::path& data) {
         // The raw line break inside the string is what the parser rejects. It comes after 23
         // characters of name and quotes and the key's 86, so the expected column depends on the
         // key's length. The text before it holds the key, which the test requires to be absent
         // from stderr.
         edit(data / "ads-config.json", "\"debugLogEnable\": false",
              "\"applovinAndroidKey\": \"" + kSdkKey + "\n\"");
         return "";
     },
     "{data}/ads-config.json: line 21, column 114: invalid JSON: syntax error while parsing value - invalid "
     "string: control character U+000A (LF) must be escaped to \\u000A or \\n"},
    {"a template that includes itself through its children",
     [](const fs::path& data) {
         // Loop's child uses Loop again. The object is the first use, and the path's eight steps
         // into children lead to the ninth, one past the limit of 8.
         edit(data / "scenes/adtest.json", "\"objects\": [",
              "\"templates\": {\"Loop\": {\"children\": [{\"template\": \"Loop\"}]}}, \"objects\": "
              "[{\"template\": "
              "\"Loop\"}, ");
         return "";
     },
     "{data}/scenes/adtest.json: at "
     "/objects/0/children/0/children/0/children/0/children/0/children/0/children/"
     "0/children/0/children/0/template: templates nest deeper than 8 levels"},
    {"templates that fan out to millions of objects",
     [](const fs::path& data) {
         // Each of T1 to T7 has eight children of the next template, so T1 stands for 1 + 8 + 64
         // and so on up to 8^7, or 2396745 objects. The nesting is just 8 levels, which is
         // allowed, so it is the count that must stop it.
         std::string templates;
         for (int level = 1; level <= 8; ++level) {
             const std::string next = "{\"template\": \"T" + std::to_string(level + 1) + "\"}";
             std::string children;
             // T8 gets no children, so the name T9 that `next` holds at the last level is never
             // written.
             for (int i = 0; level < 8 && i < 8; ++i) {
                 children += (i ? ", " : "") + next;
             }
             templates += (level > 1 ? ", " : "") + std::string("\"T") + std::to_string(level) +
                          "\": {\"children\": [" + children + "]}";
         }
         edit(data / "scenes/adtest.json", "\"objects\": [",
              "\"templates\": {" + templates + "}, \"objects\": [{\"template\": \"T1\"}, ");
         return "";
     },
     "the scene makes more than 100000 objects (templates included)"},
    {"a scene file that is a directory",
     [](const fs::path& data) {
         fs::remove(data / "scenes/menu.json");
         fs::create_directory(data / "scenes/menu.json");
         return "";
     },
     "{data}/scenes/menu.json: is a directory, not a file that can be read"},
    {"a scene file that is a named pipe",
     [](const fs::path& data) {
         fs::remove(data / "scenes/menu.json");
         // Nothing writes to this pipe, so a plain open for reading would wait without end. The
         // case therefore also shows that the game does not hang on it.
         EXPECT_EQ(::mkfifo((data / "scenes/menu.json").c_str(), 0600), 0);
         return "";
     },
     "{data}/scenes/menu.json: is a named pipe, not a file that can be read"},
    {"a scene file with a NUL byte",
     [](const fs::path& data) {
         // The length 2 is needed because a NUL would otherwise end the literal at once. The bytes
         // follow the whole document, so the position depends on the file's size and the expected
         // message stops at "line ".
         writeText(data / "scenes/adtest.json",
                   readText(data / "scenes/adtest.json") + std::string("\0{", 2));
         return "";
     },
     "{data}/scenes/adtest.json: line "},
    {"an ads-config.json in the data folder that is a loop of links",
     [](const fs::path& data) {
         fs::remove(data / "ads-config.json");
         // A relative link target is resolved from the link's own folder, so this link points at
         // itself and opening it fails with the system's text for too many links.
         fs::create_symlink("ads-config.json", data / "ads-config.json");
         return "";
     },
     "curbside: {data}/ads-config.json: cannot open file (Too many levels of symbolic links)"},
    {"an ads configuration that is a directory",
     [](const fs::path& data) { return "--ads-config '" + data.string() + "'"; },
     "{data}: is a directory, not a file that can be read"},
    {"a script that is a directory", [](const fs::path& data) { return "--script '" + data.string() + "'"; },
     "curbside: script {data}: is a directory, not a file that can be read"},
    {"a script that is a named pipe",
     [](const fs::path& data) {
         EXPECT_EQ(::mkfifo((data / "pipe.script").c_str(), 0600), 0);
         return "--script '" + (data / "pipe.script").string() + "'";
     },
     "curbside: script {data}/pipe.script: is a named pipe, not a file that can be read"},
    {"a script that is a device", [](const fs::path&) { return "--script /dev/zero"; },
     "curbside: script /dev/zero: is a device, not a file that can be read"},
    {"a script larger than its cap",
     [](const fs::path& data) {
         std::string comments;
         // Adds whole comment lines until the text is over 1 << 20 = 1048576 bytes. Comments and a
         // final quit make a valid script, so only its size is at fault.
         while (comments.size() <= (1u << 20)) {
             comments += "# a long comment line that goes on and on and on and on and on\n";
         }
         writeText(data / "long.script", comments + "quit\n");
         return "--script '" + (data / "long.script").string() + "'";
     },
     "curbside: script {data}/long.script: file is larger than 1048576 bytes"},
    {"a script with a NUL byte",
     [](const fs::path& data) {
         writeText(data / "nul.script", std::string("wait 1\nquit\0 and more\n", 22));
         return "--script '" + (data / "nul.script").string() + "'";
     },
     "curbside: script {data}/nul.script: line 2, column 5: NUL byte (not a text file)"},
};

TEST_F(BrokenData, AFileThatCannotBeReadIsOneLineNamingItAndWhyWithExitStatusTwo) {
    for (const FileFault& f : kFileFaults) {
        SCOPED_TRACE(f.what);
        GameRun game;
        game.seed({{"cash", 1234}, {"GDPRPolicy", 1}});
        const fs::path data = copyData(game);
        const std::string args = f.apply(data);
        // A case that brings its own --script is started with launch(), because play() supplies a
        // script itself.
        const auto r = args.starts_with("--script")
                           ? game.launch("--data '" + data.string() + "' " + args)
                           : game.play("wait 1\nquit\n", "--data '" + data.string() + "' " + args);
        EXPECT_EQ(r.status, 2) << r.summary();
        std::string expected = f.message;
        // Messages without {data}, such as the one for /dev/zero, are used as they stand. The 6 is
        // the length of the placeholder.
        if (const auto at = expected.find("{data}"); at != std::string::npos) {
            expected.replace(at, 6, data.string());
        }
        EXPECT_NE(r.err.find(expected), std::string::npos) << "expected: " << expected << "\n" << r.summary();
        // Checked for each fault, although only the unfinished string puts the key into a file.
        EXPECT_EQ(r.err.find(kSdkKey), std::string::npos) << "the key is never shown";
        EXPECT_EQ(r.intPref("cash"), 1234) << "nothing saved is lost";
    }
}

TEST_F(BrokenData, ANameGivenTwiceInADataFileIsAWarningWithItsPlaceAndTheLaterValueIsRead) {
    GameRun game;
    const fs::path data = copyData(game);
    edit(data / "ads-config.json", "{", "{\"sandbox\": {\"seed\": 1},");
    edit(data / "scenes/menu.json", "\"name\":", "\"name\": \"read before\", \"name\":");
    const auto r = game.play("wait 1\nquit\n", "--data '" + data.string() + "'");
    // A repeated name is only a warning: the game still runs the script to its end and exits with
    // 0.
    EXPECT_EQ(r.status, 0) << r.summary();
    const std::string twice = ": a name given twice in one object (the later value is read)";
    EXPECT_NE(r.err.find("warning: " + (data / "ads-config.json").string() + ": line 23, column 3" + twice),
              std::string::npos)
        << r.summary();
    EXPECT_NE(r.err.find("warning: " + (data / "scenes/menu.json").string() + ": line "), std::string::npos)
        << r.summary();
    EXPECT_NE(r.err.find(twice), std::string::npos) << r.summary();
}

}  // namespace
