#pragma once

namespace engine::sdl_gl {

// Which OpenGL flavour the window asks for: desktop 3.3 core, or ES 3.0 as phones have.
enum class GlProfile { Core33, Es30 };

}  // namespace engine::sdl_gl
