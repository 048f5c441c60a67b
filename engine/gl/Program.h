#pragma once
// A linked GLSL program with its uniforms looked up by name once. Needs a current GL context.
#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine::gl {

class Program {
public:
    Program() = default;
    // Compiles and links; on failure Ok() is false and Error() holds the driver's log.
    Program(std::string_view vertexSource, std::string_view fragmentSource);
    ~Program();
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Ok() const { return id_ != 0; }
    const std::string& Error() const { return error_; }
    void Use() const { glUseProgram(id_); }

    // -1 when the program has no such uniform (the setters then do nothing).
    GLint Location(const char* name);
    void Set(const char* name, int value) { glUniform1i(Location(name), value); }
    void Set(const char* name, float value) { glUniform1f(Location(name), value); }
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    GLuint id_ = 0;
    std::string error_;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::gl
