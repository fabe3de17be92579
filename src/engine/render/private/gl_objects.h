#pragma once

#include "engine/core/math.h"

#include <epoxy/gl.h>

#include <initializer_list>
#include <string_view>

// Owners of GL objects. They must not outlive the context.
namespace engine::gl {

enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer };

class Name {
public:
    explicit Name(Kind kind);
    ~Name();
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;

    operator GLuint() const { return name; }

private:
    Kind kind;
    GLuint name = 0;
};

class Program {
public:
    /// Throws with the compiler's message when a shader does not build.
    Program(std::string_view vertex, std::string_view fragment, std::string_view defines = "");
    /// A compute program.
    explicit Program(std::string_view compute);
    ~Program() { glDeleteProgram(name); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const { glUseProgram(name); }
    void Set(const char* uniform, float value) const;
    void Set(const char* uniform, Vector2 value) const;
    void Set(const char* uniform, Vector3 value) const;
    void Set(const char* uniform, const Matrix4& value) const;
    void Set(const char* uniform, Vector4 value) const;
    GLint Location(const char* uniform) const { return glGetUniformLocation(name, uniform); }

private:
    GLuint name;
};

/// Gives the bound texture its storage, with smooth sampling and clamped edges.
void AllocateTexture(glm::ivec2 size);

/// A picture to draw into, with a depth buffer.
class Target {
public:
    /// Makes new storage only when something differs.
    void Prepare(glm::ivec2 newSize, bool multisampled = false);
    void Bind() const;
    /// Makes `Texture` and `BindForReading` show what has been drawn.
    void Resolve() const;
    void BindForReading() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, plain); }
    /// Resolves, then stretches the picture over a framebuffer that is not multisampled.
    void CopyTo(GLuint framebuffer, glm::ivec2 framebufferSize) const;
    void CopyTo(const Target& other) const { CopyTo(other.plain, other.size); }

    GLuint Texture() const { return color; }
    glm::ivec2 Size() const { return size; }

private:
    Name plain{Kind::Framebuffer}, sampled{Kind::Framebuffer};
    Name color{Kind::Texture}, sampledColor{Kind::Renderbuffer}, depth{Kind::Renderbuffer};
    glm::ivec2 size{0, 0};
    bool isMultisampled = false;
};

} // namespace engine::gl
