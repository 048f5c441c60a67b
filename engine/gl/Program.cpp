/*
 * Builds a GLSL program from two sources and sets its uniforms by name. The constructor compiles
 * both stages, fixes the attribute slots, links, and stores the id only once everything has
 * succeeded, so a failure at any step leaves the object empty with its error text. Ownership of
 * the id moves with the object. The setters act on the program currently in use, so Use must come
 * before them.
 */
#include "engine/gl/Program.h"

#include <utility>

#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {

namespace {

// Returns 0 on failure, with the stage's name and the driver's log in `error`; the caller owns a
// shader that is returned.
GLuint Compile(GLenum kind, std::string_view source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    // A string_view need not end in a zero byte, so the length goes along with the pointer.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program::Program(std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error_);
    if (!vertex) return;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error_);
    if (!fragment) {
        glDeleteShader(vertex);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Every program of ours reads its vertices from the same slots.
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aNormal");
    glBindAttribLocation(program, 2, "aUv");
    glBindAttribLocation(program, 3, "aTint");
    glBindAttribLocation(program, 4, "aSpecular");
    glBindAttribLocation(program, 5, "aEmission");
    // Attribute bindings take effect at linking, so they must all be made before this.
    glLinkProgram(program);
    // GL keeps an attached shader until its program lets go of it, so these can be given up
    // whether or not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error_ = std::string("link: ") + log;
        glDeleteProgram(program);
        return;
    }
    id_ = program;
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

// The source is left with id 0, so its destructor does not delete the program that now lives here.
Program::Program(Program&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      error_(std::move(other.error_)),
      locations_(std::move(other.locations_)) {}

Program& Program::operator=(Program&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
        error_ = std::move(other.error_);
        locations_ = std::move(other.locations_);
    }
    return *this;
}

GLint Program::Location(const char* name) {
    auto found = locations_.find(name);
    if (found != locations_.end()) return found->second;
    const GLint location = glGetUniformLocation(id_, name);
    // A missing uniform's -1 is stored too, so the driver is asked once per name.
    locations_.emplace(name, location);
    return location;
}

void Program::Set(const char* name, const glm::vec2& value) {
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}

void Program::Set(const char* name, const glm::vec3& value) {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}

void Program::Set(const char* name, const glm::vec4& value) {
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}

void Program::Set(const char* name, const glm::mat3& value) {
    // glm stores matrices by column, as GL expects, so nothing is transposed.
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void Program::Set(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine::gl
