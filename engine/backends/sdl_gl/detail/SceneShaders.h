#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/backends/sdl_gl/GlProfile.h"
#include "engine/backends/sdl_gl/detail/ShaderProgram.h"
#include "engine/render/ShaderSources.h"

namespace engine::sdl_gl {

// The scene's programs, one per variant, each built the first time something is drawn with it (a level
// builds only the few its materials use).
class SceneShaders {
  public:
    // `warn` hears once about each variant that does not build (what it would draw is left out).
    SceneShaders(GlProfile profile, std::function<void(const std::string&)> warn)
        : profile_(profile), warn_(std::move(warn)) {}

    // Null when the variant does not build.
    ShaderProgram* get(const SceneVariant& variant);

  private:
    GlProfile profile_;
    std::function<void(const std::string&)> warn_;
    std::map<int, std::unique_ptr<ShaderProgram>> programs_;  // null: tried and failed
};

}  // namespace engine::sdl_gl
