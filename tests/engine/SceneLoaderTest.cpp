/*
 * Loads scenes from JSON and checks the objects, fields, references and button calls that come
 * out, or the message when a document is refused. The fixture first registers a component and its
 * fields under names, and the loader matches the names in the JSON against that registry. Scenes
 * come from a file, from a document in memory, or from one whose parts are built later on demand.
 * Further tests cover the limits on template depth and object count, and the JSON reader's own
 * limits and error places.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "engine/scenefile/JsonReader.h"
#include "engine/scenefile/SceneLoader.h"
#include "engine/ui/UiComponents.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;

struct Row {
    std::string name;
    int value = 0;
    // Gives the names under which a record's members stand in JSON. The registry needs it to read
    // the list of rows below, and a name not listed here is an error, as the "valu" case shows.
    static void describeFields(engine::RecordFields<Row>& f) {
        f.field("name", &Row::name).field("value", &Row::value);
    }
};

// Has one member for each kind of value the tests load: numbers, text, references to objects and
// to a component, lists, and records.
class Probe : public engine::Component {
  public:
    int count = 0;
    float speed = 0.0f;
    std::string label;
    // Written in JSON as the path of an object; a path that leads nowhere fails the load.
    engine::SceneObject* target = nullptr;
    std::vector<engine::SceneObject*> targets;
    // Also written as an object's path, but what is stored is the Text component found on that
    // object. An object without one is an error.
    engine::Text* labelText = nullptr;
    std::vector<Row> rows;
    int chosen = 0;
    // Called through a button that a scene binds by the operation's name; chosen then shows which
    // argument arrived.
    void Choose(int n) { chosen = n; }
};

class SceneLoaderTest : public EngineFixture {
  protected:
    // The names have to be registered before the first load. This runs in the constructor, so the
    // base fixture must already have built the engine in its own constructor rather than in SetUp.
    SceneLoaderTest() {
        engine->registry()
            .add<Probe>("Probe")
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("target", &Probe::target)
            .field("targets", &Probe::targets)
            .field("label_text", &Probe::labelText)
            .field("rows", &Probe::rows)
            .operation("Choose", &Probe::Choose);
    }
    engine::Scene& loadFile(const std::string& path) {
        return load([&](engine::Scene& s) { engine::SceneLoader(engine->registry()).loadFile(path, s); });
    }
    // Gives the message of the SceneError, or an empty string when the document loads, so a test
    // can check for success as well. The error is thrown inside the load callback and passes
    // through load() to get here.
    std::string loadError(const nlohmann::json& doc) {
        try {
            load([&](engine::Scene& s) {
                engine::SceneLoader(engine->registry()).loadJson(doc, "bad.json", s);
            });
        } catch (const engine::SceneError& e) {
            return e.what();
        }
        return "";
    }
    static std::string fixture() {
        // The build supplies the source folder, so the test does not depend on the directory it is
        // run from.
        return std::string(CURBSIDE_SOURCE_DIR) + "/tests/engine/fixtures/small_scene.json";
    }
};

TEST_F(SceneLoaderTest, FixtureSceneFillsFieldsResolvesReferencesAndBindsButtons) {
    engine::Scene& s = loadFile(fixture());
    Probe* probe = s.find("Logic")->getComponent<Probe>();
    // Stops the test here when the component is missing, because the lines below read through the
    // pointer.
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 2);
    EXPECT_FLOAT_EQ(probe->speed, 1.5f);
    EXPECT_EQ(probe->target, s.find("Course/cone2"));
    EXPECT_EQ(probe->targets,
              (std::vector<engine::SceneObject*>{s.find("Course/cone1"), s.find("Course/cone2")}));
    // The field holds the very component found on the label object, not a copy of it.
    EXPECT_EQ(probe->labelText, s.find("Canvas/Label")->getComponent<engine::Text>());
    ASSERT_EQ(probe->rows.size(), 2u);
    EXPECT_EQ(probe->rows[1].name, "b");
    EXPECT_EQ(probe->rows[1].value, 2);

    // The click runs the bound operation at once: no frame is needed before chosen goes from 0 to
    // 3.
    s.find("Canvas/Play")->getComponent<engine::Button>()->click();
    EXPECT_EQ(probe->chosen, 3);
    EXPECT_EQ(s.find("Canvas/Play")->getComponent<engine::Button>()->onClick.describe(), "Probe.Choose(3)");
}

TEST_F(SceneLoaderTest, TemplatesGiveTheirKeysAndChildrenAndInstancesOverrideThem) {
    engine::Scene& s = loadFile(fixture());
    engine::SceneObject* cone2 = s.find("Course/cone2");
    EXPECT_EQ(cone2->tag(), "hurdle");
    EXPECT_FALSE(cone2->activeSelf());
    // The instance's child is found by name, and its material has been resolved to an object whose
    // own name can be checked.
    auto* mesh = cone2->findChild("mesh")->getComponent<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->material, nullptr);
    EXPECT_EQ(mesh->material->name, "gold");
    EXPECT_NEAR(cone2->position().z, 8.0f, 1e-4f) << "parent yaw 90 maps local +X to world -Z";
}

struct ErrorCase {
    const char* json;
    const char* expected;  // substring of the message
};

class SceneLoaderErrors : public SceneLoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneLoaderErrors, NameTheFileAndTheJsonPath) {
    const std::string message = loadError(nlohmann::json::parse(GetParam().json));
    // Each message names the document and then the JSON path. The row's expected text is looked
    // for separately, so a row may leave out the start of the message.
    EXPECT_NE(message.find("bad.json: at "), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
}

// Numbers in the paths count from 0. Template A holds itself as a child, so it would go on without
// end: the object itself is level 1, each children/0 adds one, and the eighth asks for level 9 and
// is refused. The last row does the same through two templates that name each other.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderErrors,
    ::testing::Values(
        ErrorCase{R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
                  "/objects/0/components/0/type: unknown component \"Nope\""},
        ErrorCase{R"({"objects": [{"components": [{"type": "Probe", "speed2": 1}]}]})",
                  "/objects/0/components/0/speed2: component Probe has no field \"speed2\""},
        ErrorCase{R"({"objects": [{"components": [{"type": "Probe", "count": "two"}]}]})",
                  "/objects/0/components/0/count: expected an integer"},
        ErrorCase{R"({"objects": [{"components": [{"type": "Probe", "target": "Missing/x"}]}]})",
                  "/objects/0/components/0/target: no object at path \"Missing/x\""},
        ErrorCase{R"({"objects": [{"name": "a", "components": [{"type": "Probe", "label_text": "a"}]}]})",
                  "/objects/0/components/0/label_text: object \"a\" has no component"},
        ErrorCase{R"({"objects": [{"name": "a", "components": [{"type": "Probe"},
                     {"type": "Button", "onClick": {"target": "a", "component": "Probe", "operation": "Fly"}}]}]})",
                  "/objects/0/components/1/onClick/operation: component Probe has no operation \"Fly\""},
        ErrorCase{R"({"objects": [{"name": "a", "components": [{"type": "Probe"},
                     {"type": "Button", "onClick": {"target": "a", "component": "Probe", "operation": "Choose", "arg": true}}]}]})",
                  "/objects/0/components/1/onClick/arg: Choose takes an integer"},
        ErrorCase{R"({"objects": [{"components": [{"type": "Probe", "rows": [{"name": "x", "valu": 1}]}]}]})",
                  "/objects/0/components/0/rows/0/valu: unknown field \"valu\""},
        ErrorCase{R"({"objects": [{"template": "nope"}]})", "/objects/0/template: unknown template \"nope\""},
        ErrorCase{R"({"objects": [{"position": [1, 2]}]})",
                  "/objects/0/position: expected an array of 3 numbers"},
        ErrorCase{R"({"objects": [{"colour": 1}]})", "/objects/0/colour: unknown key"},
        ErrorCase{R"({"objects": {}})", "/objects: expected an array of objects"},
        ErrorCase{
            R"({"templates": {"A": {"children": [{"template": "A"}]}}, "objects": [{"template": "A"}]})",
            "at /objects/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
            "children/0/template: templates nest deeper than 8 levels"},
        ErrorCase{R"({"templates": {"A": {"template": "B"}, "B": {"children": [{"template": "A"}]}},
                      "objects": [{"template": "A"}]})",
                  "templates nest deeper than 8 levels"}));

// "T3" for template 3 (appended, not prepended: GCC 12 warns falsely of an overlap in `"T" + std::string`).
std::string numbered(const char* prefix, int n) {
    std::string name = prefix;
    name += std::to_string(n);
    return name;
}

// A template chain `levels` deep along children, each template holding `width` children of the next.
nlohmann::json fanningTemplates(int levels, int width) {
    // The extra braces make "objects" an array with one object in it, which uses the first
    // template.
    nlohmann::json doc = {{"templates", nlohmann::json::object()}, {"objects", {{{"template", "T1"}}}}};
    for (int level = 1; level <= levels; ++level) {
        // Made an array explicitly, because a json value left without content is null, and the
        // last level keeps its list empty.
        nlohmann::json children = nlohmann::json::array();
        // The last level gets no children, so no template refers to one that does not exist.
        for (int i = 0; level < levels && i < width; ++i) {
            children.push_back({{"template", numbered("T", level + 1)}});
        }
        doc["templates"][numbered("T", level)] = {{"name", numbered("L", level)}, {"children", children}};
    }
    return doc;
}

TEST_F(SceneLoaderTest, TemplatesNestEightDeepAlongChildrenAndAFileMakesAtMostAHundredThousandObjects) {
    EXPECT_EQ(loadError(fanningTemplates(8, 1)), "");
    EXPECT_NE(loadError(fanningTemplates(9, 1)).find("templates nest deeper than 8 levels"),
              std::string::npos);
    // 10^6 objects from a file of a few hundred bytes.
    const std::string many = loadError(fanningTemplates(7, 10));
    // Only the start of the path is checked; which object is the one too many depends on the order
    // of building.
    EXPECT_NE(many.find("bad.json: at /objects/0/children/"), std::string::npos) << many;
    EXPECT_NE(many.find(": the scene makes more than 100000 objects (templates included)"), std::string::npos)
        << many;
    EXPECT_EQ(loadError(fanningTemplates(5, 10)), "") << "11111 objects are fine";
}

TEST_F(SceneLoaderTest, AFailedLoadLeavesNoHalfBuiltScene) {
    // The first object is valid and the second names an unknown component, so the load fails after
    // a good part of the file.
    EXPECT_FALSE(
        loadError(nlohmann::json::parse(R"({"objects": [{"name": "a"}, {"components": [{"type": "X"}]}]})"))
            .empty());
    EXPECT_FALSE(engine->hasActiveScene());
}

// Two layouts under a group whose children are built on demand: each layout's own keys at once, its
// components and children (with the references they make, and a template's) when it is first wanted.
TEST_F(SceneLoaderTest, LazyChildrenAreBuiltWhenFirstActiveOrAskedForAndTheWholeFileIsBuiltByAPlainLoad) {
    // Passed on as a shared pointer to constant data: the loader below is a temporary that is gone
    // when the load returns, while the layouts are built from this document later.
    const auto document = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({
      "templates": {"cone": {"tag": "hurdle", "children": [{"name": "mesh"}]}},
      "objects": [
        {"name": "Logic", "components": [{"type": "Probe", "count": 1}]},
        {"name": "Levels", "lazyChildren": true, "children": [
          {"name": "One", "tag": "layout", "active": false, "position": [1, 0, 0], "children": [
            {"name": "cone", "template": "cone"},
            {"name": "probe", "components": [{"type": "Probe", "count": 7, "target": "Logic"}]}]},
          {"name": "Two", "active": false, "children": [{"name": "marker"}]}]}]})"));
    engine::Scene& s = load([&](engine::Scene& scene) {
        engine::SceneLoader(engine->registry()).loadOnDemand(document, "levels.json", scene);
    });
    engine::SceneObject* one = s.find("Levels/One");
    engine::SceneObject* two = s.find("Levels/Two");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->tag(), "layout");
    EXPECT_NEAR(one->position().x, 1.0f, 1e-6f);
    // Looking up the layout itself has not built it. Its tag and position are there already, its
    // children are not.
    EXPECT_EQ(one->childCount(), 0u);
    EXPECT_TRUE(one->buildPending());

    // Builds the children within this call; no frame runs before the checks below.
    one->setActive(true);
    EXPECT_FALSE(one->buildPending());
    ASSERT_NE(s.find("Levels/One/cone/mesh"), nullptr) << "the template's children";
    EXPECT_EQ(s.find("Levels/One/cone")->tag(), "hurdle");
    Probe* probe = s.find("Levels/One/probe")->getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 7);
    // A reference made during the late build can lead out of the layout, to an object built with
    // the rest of the scene.
    EXPECT_EQ(probe->target, s.find("Logic"));
    EXPECT_TRUE(probe->isActiveAndEnabled());

    two->buildNow();
    ASSERT_NE(s.find("Levels/Two/marker"), nullptr) << "built for a lookup while still inactive";
    // Building does not activate anything: the parent is still off, so the marker is too.
    EXPECT_FALSE(s.find("Levels/Two/marker")->activeInHierarchy());
    // With nothing left to build, a second call must not add the children again, which would give
    // 2.
    two->buildNow();
    EXPECT_EQ(two->childCount(), 1u) << "built once";

    // The same document through loadJson: the lazyChildren key is accepted but holds nothing back,
    // even under an inactive layout.
    engine::Scene& whole = load([&](engine::Scene& scene) {
        engine::SceneLoader(engine->registry()).loadJson(*document, "levels.json", scene);
    });
    EXPECT_NE(whole.find("Levels/Two/marker"), nullptr);
    EXPECT_FALSE(whole.find("Levels/Two")->buildPending());
}

TEST(JsonReader, RefusesDeepNestingBeforeParsingAndNamesThePlace) {
    const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    try {
        engine::parseJson(deep, "deep.json");
        FAIL() << "accepted nesting of 100000 levels";
    } catch (const engine::JsonError& e) {
        // The place is that of the first bracket beyond the limit, not the deepest one, although
        // 100000 follow one another.
        EXPECT_NE(std::string(e.what()).find("deep.json: line 1, column 70: nesting deeper than 64"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_NO_THROW(engine::parseJson(std::string(64, '[') + std::string(64, ']'), "ok.json"));
    // Brackets inside a string are text and do not count. The escaped quote does not end the
    // string, so the bracket after it is text as well.
    EXPECT_NO_THROW(engine::parseJson(R"({"text": "[[[[ not nesting ]]]] \" [ "})", "strings.json"));
}

TEST(JsonReader, ReportsSyntaxErrorsWithLineAndColumnAndCapsTheSize) {
    try {
        engine::parseJson("{\n  \"a\": 1,\n  \"b\": }\n", "broken.json");
        FAIL();
    } catch (const engine::JsonError& e) {
        // The error is placed at the brace found where a value should be: two spaces, the name, a
        // colon and a space put it in column 8.
        EXPECT_NE(std::string(e.what()).find("broken.json: line 3, column 8: invalid JSON"),
                  std::string::npos)
            << e.what();
    }
    // The last argument is the size cap, here 10 bytes for a text of 100.
    EXPECT_THROW(engine::parseJson(std::string(100, ' '), "big.json", 10), engine::JsonError);
    // A file that cannot be opened is reported with the same type as bad JSON, so one catch covers
    // both.
    EXPECT_THROW(engine::readJsonFile("/nonexistent/scene.json"), engine::JsonError);
}

}  // namespace
