#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

#include "engine/backends/sdl_gl/GlProfile.h"

namespace engine::sdl_gl {

// A linked vertex + fragment program. The sources are version-less bodies: the profile's header is put in
// front, so one source serves desktop GL 3.3 core and GL ES 3.0. Throws std::runtime_error with the
// driver's log when a stage does not compile or the program does not link.
class ShaderProgram {
  public:
    ShaderProgram(GlProfile profile, std::string_view name, std::string_view vertexBody,
                  std::string_view fragmentBody);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name);

    void set(const char* name, int v) { glUniform1i(uniform(name), v); }
    void set(const char* name, float v) { glUniform1f(uniform(name), v); }
    void set(const char* name, const glm::vec2& v) { glUniform2f(uniform(name), v.x, v.y); }
    void set(const char* name, const glm::vec3& v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
    void set(const char* name, const glm::vec4& v) { glUniform4f(uniform(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const glm::mat4& m);

    static std::string header(GlProfile profile);

  private:
    GLuint program_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace engine::sdl_gl
