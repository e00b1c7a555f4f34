#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class ComponentRegistry;
class Scene;

// Builds a scene from its JSON description, asleep (the caller wakes it). Any error throws SceneError
// with the file and the JSON path of the offending value.
//
//   { "materials": [ {"name": "...", "color": [r,g,b,a], "emission": [...], "pattern": "..."} ],
//     "templates": { "name": <object> },
//     "objects": [ <object> ] }
//   <object> = { "name": "...", "tag": "...", "active": true, "position": [x,y,z], "rotation": [x,y,z]
//                (Euler degrees), "scale": [x,y,z], "template": "name", "components": [
//                { "type": "Registered", "enabled": true, "<field>": <value>, ... } ], "children": [...] }
// An object naming a template takes the template's keys, then its own over them; "children" of both are
// kept, the template's first.
class SceneLoader {
  public:
    explicit SceneLoader(const ComponentRegistry& registry) : registry_(registry) {}

    // `warnings`, when given, receives one line for each thing in the file read all the same (a name given
    // twice in one object).
    void loadFile(const std::string& path, Scene& scene, std::vector<std::string>* warnings = nullptr) const;
    void loadJson(const nlohmann::json& document, const std::string& file, Scene& scene) const;

  private:
    const ComponentRegistry& registry_;
};

}  // namespace engine
