#include <typeinfo>

#include "app/Script.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz {

Problem scriptFile(std::string_view input) {
    try {
        app::parseScript(std::string(input), "fuzz.script");
    } catch (const app::ScriptError&) {
        // Bad syntax, reported with the file and line.
    } catch (const std::exception& e) {
        return std::string("script: uncaught ") + typeid(e).name() + ": " + e.what();
    }
    return std::nullopt;
}

}  // namespace fuzz
