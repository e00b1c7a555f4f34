/*
 * Builds scene programs on demand and remembers the outcome by variant key, failures included.
 */
#include "engine/backends/sdl_gl/detail/SceneShaders.h"

#include <stdexcept>
#include <string>

namespace engine::sdl_gl {

ShaderProgram* SceneShaders::get(const SceneVariant& variant) {
    auto it = programs_.find(variant.key());
    if (it != programs_.end()) {
        return it->second.get();
    }
    // The null slot exists before the build. If the constructor throws, it stays null, and later
    // calls return it without building or warning again.
    std::unique_ptr<ShaderProgram>& slot = programs_[variant.key()];
    try {
        slot = std::make_unique<ShaderProgram>(profile_, "scene/" + std::to_string(variant.key()),
                                               ShaderSources::sceneVertex(),
                                               ShaderSources::sceneFragment(variant));
    } catch (const std::runtime_error& e) {
        if (warn_) {
            warn_(e.what());
        }
    }
    return slot.get();
}

}  // namespace engine::sdl_gl
