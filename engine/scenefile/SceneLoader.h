#pragma once

#include <memory>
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
// kept, the template's first. An object with "lazyChildren": true has children that a load on demand
// builds only as far as their own name, tag, active flag and transform; the rest of each child (its
// components and children) is built the first time it is active, such as the one level layout of many
// that a level scene plays.
class SceneLoader {
  public:
    explicit SceneLoader(const ComponentRegistry& registry) : registry_(registry) {}

    // Reads and parses a scene file (SceneError when it cannot). `warnings`, when given, receives one line
    // for each thing in the file read all the same (a name given twice in one object).
    static std::shared_ptr<const nlohmann::json> readFile(const std::string& path,
                                                          std::vector<std::string>* warnings = nullptr);
    // Build everything, "lazyChildren" or not (to check a file, or when every part is wanted).
    void loadFile(const std::string& path, Scene& scene, std::vector<std::string>* warnings = nullptr) const;
    void loadJson(const nlohmann::json& document, const std::string& file, Scene& scene) const;
    // Builds on demand; the scene keeps `document` while parts of it wait to be built.
    void loadOnDemand(std::shared_ptr<const nlohmann::json> document, const std::string& file,
                      Scene& scene) const;

  private:
    const ComponentRegistry& registry_;
};

}  // namespace engine
