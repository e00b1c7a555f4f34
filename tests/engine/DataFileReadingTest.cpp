// Files from outside (scenes, configuration, scripts) are read only when they are regular text files within
// their size cap; JSON errors say where and why in words and never quote what a string held.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/TextFile.h"
#include "engine/prefs/TemporaryFolder.h"
#include "engine/scenefile/JsonReader.h"

namespace {

// Turns the outcome of a parse into text the tests can compare: the error's message, or
// "(accepted)" when nothing was thrown. That word matches no expected message, so a broken
// document that is let through fails its row. Another type of exception is not caught here and
// fails the test itself.
std::string jsonError(const std::string& text) {
    try {
        engine::parseJson(text, "doc.json");
    } catch (const engine::JsonError& e) {
        return e.what();
    }
    return "(accepted)";
}

struct BrokenJson {
    const char* what;
    // A std::string rather than a char pointer, because one row holds a NUL byte in its middle and
    // is built with an explicit length.
    std::string text;
    const char* message;  // the whole message after "doc.json: "
};

// "SECRET" stands for a key or any other text the file holds: no message may repeat it.
const BrokenJson kBrokenJson[] = {
    {"a number beyond a double", "{\"a\": [1, 1e400]}",
     "line 1, column 11: number outside the range of a double"},
    {"a newline inside a string", "{\n \"key\": \"SECRET\nSECRET\"\n}",
     "line 2, column 16: invalid JSON: syntax error while parsing value - invalid string: control character "
     "U+000A (LF) must be escaped to \\u000A or \\n"},
    {"a bad escape", "{\"key\": \"SECRET\\qSECRET\"}",
     "line 1, column 17: invalid JSON: syntax error while parsing value - invalid string: forbidden "
     "character "
     "after backslash"},
    {"the end of the file inside a string", "{\"key\": \"SECRETSECRET",
     "line 1, column 22: invalid JSON: syntax error while parsing value - invalid string: missing closing "
     "quote"},
    {"the end of the file inside a key", "{\"SECRET",
     "line 1, column 9: invalid JSON: syntax error while parsing object key - invalid string: missing "
     "closing "
     "quote"},
    {"a missing value", "{\n  \"a\": 1,\n  \"b\": }\n",
     "line 3, column 8: invalid JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', "
     "or "
     "a literal"},
    {"a NUL byte", std::string("{\"a\": 1}\0{\"SECRET\": 2}", 23),
     "line 1, column 9: NUL byte (not a text file)"},
    {"nesting too deep", "{\"a\": " + std::string(100, '[') + std::string(100, ']') + "}",
     "line 1, column 70: nesting deeper than 64 levels"},
};

// Columns count from 1. In the nesting row the outer object is level 1 and the first bracket
// stands in column 7, so the 64th bracket, in column 70, would open level 65. Text that ends
// inside a string is reported one column past its last character.
TEST(JsonReader, EachErrorNamesLineColumnAndTheReasonInWordsWithoutQuotingTheText) {
    for (const BrokenJson& c : kBrokenJson) {
        SCOPED_TRACE(c.what);
        const std::string message = jsonError(c.text);
        EXPECT_EQ(message, std::string("doc.json: ") + c.message);
        EXPECT_EQ(message.find("SECRET"), std::string::npos);
        // A parser's message could carry a line break over from the text; the whole error has to
        // stay on one line.
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
}

TEST(JsonReader, ReadsWhatIsValidUpToTheLimits) {
    // Only overflow is refused: -1e-400 is too small for a double, yet it is read without an
    // error, unlike 1e400 above.
    EXPECT_EQ(engine::parseJson("{\"a\": [1e300, -1e-400, \"x\\n\"]}", "ok.json")["a"][2], "x\n");
    // There is no object around these brackets, so 64 of them reach the limit exactly.
    EXPECT_NO_THROW(engine::parseJson(std::string(64, '[') + std::string(64, ']'), "ok.json"));
}

class DataFiles : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return folder.path() + "/" + name; }
    std::string write(const std::string& name, const std::string& content) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller can open the file. Binary mode and the string's own length keep NUL
        // bytes and line ends as given.
        std::ofstream(path(name), std::ios::binary) << content;
        return path(name);
    }
    // Gives the refusal's message, or "(read)" when the file was accepted, which equals no message
    // in the table.
    static std::string readError(const std::string& file, std::size_t cap = 1000) {
        try {
            engine::readTextFile(file, cap);
        } catch (const engine::TextFileError& e) {
            return e.what();
        }
        return "(read)";
    }
    curbside_test::TemporaryFolder folder;
};

TEST_F(DataFiles, OnlyRegularTextFilesWithinTheCapAreReadAndEachRefusalSaysWhy) {
    // Nothing ever writes to this pipe, so a reader that simply opened and read it would wait
    // without end instead of failing.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {folder.path(), folder.path() + ": is a directory, not a file that can be read"},
        {path("pipe"), path("pipe") + ": is a named pipe, not a file that can be read"},
        {"/dev/zero", "/dev/zero: is a device, not a file that can be read"},
        {path("missing"), path("missing") + ": cannot open file (No such file or directory)"},
        {write("big", std::string(1001, 'x')), path("big") + ": file is larger than 1000 bytes"},
        {write("nul", std::string("wait 1\nqu\0it\n", 13)),
         path("nul") + ": line 2, column 3: NUL byte (not a text file)"},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        EXPECT_EQ(readError(file), message);
    }
    // The cap itself is still allowed: 1000 bytes are read where 1001 were refused.
    EXPECT_EQ(engine::readTextFile(write("full", std::string(1000, 'x')), 1000).size(), 1000u);
    EXPECT_EQ(engine::readTextFile(write("empty", ""), 1000), "");
}

TEST_F(DataFiles, JsonFilesAreReadThroughTheSameChecks) {
    try {
        engine::readJsonFile(folder.path());
        // Without this a call that throws nothing would pass the test unnoticed.
        FAIL() << "a directory was read";
    } catch (const engine::JsonError& e) {
        // The refusal arrives as a JsonError here, with the same words readTextFile uses.
        EXPECT_EQ(std::string(e.what()), folder.path() + ": is a directory, not a file that can be read");
    }
    EXPECT_EQ(engine::readJsonFile(write("ok.json", "{\"a\": 1}"))["a"], 1);
}

TEST(JsonDocument, ANameGivenTwiceInOneObjectIsAWarningWithItsPlace) {
    const engine::JsonDocument doc = engine::parseJsonDocument(
        "{\n  \"a\": 1,\n  \"b\": {\"x\": 1, \"x\": 2},\n  \"a\": 3\n}", "doc.json", false);
    EXPECT_EQ(doc.value["a"], 3);
    EXPECT_EQ(doc.value["b"]["x"], 2);
    // Each warning points at the repeated name, not the first one, and they come in the order of
    // the file. The repeat inside "b" is found as well as the one at the top level.
    EXPECT_EQ(doc.warnings,
              (std::vector<std::string>{
                  "doc.json: line 3, column 17: a name given twice in one object (the later value is "
                  "read)",
                  "doc.json: line 4, column 3: a name given twice in one object (the later value is "
                  "read)"}));
    EXPECT_TRUE(engine::parseJsonDocument(R"({"a": {"x": 1}, "b": {"x": 1}, "c": [{"x": 1}, {"x": 1}]})",
                                          "doc.json", false)
                    .warnings.empty())
        << "the same name in different objects is no repeat";
}

TEST(JsonDocument, PlacesNameWhereEachMemberWasWritten) {
    const engine::JsonDocument doc = engine::parseJsonDocument(
        "{\"top\": {\"esc\\\"aped\": 1,\n \"list\": [{\"in\": 2}, {\"in\": 3}]}, \"a/b\": 0}", "doc.json",
        true);
    // A place is where the member's name begins, at its opening quote, not where its value begins.
    EXPECT_EQ(doc.places.of("/top"), "line 1, column 2");
    // The path holds the name as decoded, so the escaped quote in the text is a plain quote here.
    EXPECT_EQ(doc.places.of("/top/esc\"aped"), "line 1, column 10");
    EXPECT_EQ(doc.places.of("/top/list"), "line 2, column 2");
    EXPECT_EQ(doc.places.of("/top/list/1/in"), "line 2, column 23");
    // A name that holds a slash needs member() to build its path; written out as "/a/b" it would
    // mean b inside a.
    EXPECT_EQ(doc.places.of(engine::JsonPlaces::member("", "a/b")), "line 2, column 35");
    EXPECT_EQ(doc.places.of("/nowhere"), "");
}

}  // namespace
