/*
 * Creates and frees GL objects, builds shader programs, and manages the framebuffers that pictures
 * are drawn into. A target always has a plain framebuffer backed by a texture; when multisampled,
 * drawing goes to a second one instead, and its samples must be resolved into the plain one before
 * the texture shows them. Both share one depth buffer, which Prepare attaches to whichever is
 * drawn into. Prepare must run before a target is first bound.
 */
#include "engine/render/private/gl_objects.h"

namespace engine::gl {
namespace {

constexpr int SAMPLES = 4;

// The defines go between the version line, which GLSL wants first, and the body, so they can
// switch parts of the body on.
void AttachShader(GLuint program, GLenum type, std::string_view defines, std::string_view body) {
    const std::string text = fmt::format("#version 310 es\nprecision highp float;\n{}\n{}", defines, body);
    const char* source = text.c_str();
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);

    GLint isCompiled = 0;
    char message[2048] = "";
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    glAttachShader(program, shader);
    // Only marks the shader for deletion: GL keeps it while it is attached, so it goes when the
    // program does.
    glDeleteShader(shader);
    if (!isCompiled)
        throw std::runtime_error(fmt::format("A shader does not compile: {}", message));
}

} // namespace

Name::Name(Kind kind) : kind(kind) {
    switch (kind) {
    case Kind::Buffer: glGenBuffers(1, &name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &name); break;
    case Kind::Texture: glGenTextures(1, &name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &name); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &name); break;
    }
}

Name::~Name() {
    switch (kind) {
    case Kind::Buffer: glDeleteBuffers(1, &name); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &name); break;
    case Kind::Texture: glDeleteTextures(1, &name); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
    case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
    }
}

Program::Program(std::string_view vertex, std::string_view fragment, std::string_view defines)
    : name(glCreateProgram()) {
    AttachShader(name, GL_VERTEX_SHADER, defines, vertex);
    AttachShader(name, GL_FRAGMENT_SHADER, defines, fragment);
    glLinkProgram(name);

    GLint isLinked = 0;
    char message[2048] = "";
    glGetProgramiv(name, GL_LINK_STATUS, &isLinked);
    glGetProgramInfoLog(name, sizeof message, nullptr, message);
    if (!isLinked)
        throw std::runtime_error(fmt::format("A shader does not link: {}", message));
}

Program::Program(std::string_view compute) : name(glCreateProgram()) {
    AttachShader(name, GL_COMPUTE_SHADER, "", compute);
    glLinkProgram(name);
    GLint isLinked = 0;
    char message[2048] = "";
    glGetProgramiv(name, GL_LINK_STATUS, &isLinked);
    glGetProgramInfoLog(name, sizeof message, nullptr, message);
    if (!isLinked)
        throw std::runtime_error(fmt::format("A compute shader does not link: {}", message));
}

// As with the other overloads, the value goes to the program in use, so `Use` must come first. A
// uniform that the linker dropped has location -1, which GL ignores.
void Program::Set(const char* uniform, Vector4 value) const {
    glUniform4fv(glGetUniformLocation(name, uniform), 1, &value.x);
}

void Program::Set(const char* uniform, float value) const {
    glUniform1f(glGetUniformLocation(name, uniform), value);
}

void Program::Set(const char* uniform, Vector2 value) const {
    glUniform2fv(glGetUniformLocation(name, uniform), 1, &value.x);
}

void Program::Set(const char* uniform, Vector3 value) const {
    glUniform3fv(glGetUniformLocation(name, uniform), 1, &value.x);
}

void Program::Set(const char* uniform, const Matrix4& value) const {
    glUniformMatrix4fv(glGetUniformLocation(name, uniform), 1, GL_FALSE, &value[0].x);
}

void AllocateTexture(glm::ivec2 size) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default filter reads mipmaps; with level 0 alone, the texture would be incomplete and
    // could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Target::Prepare(glm::ivec2 newSize, bool multisampled) {
    // At least 1 a side, so the first call never matches the initial size of 0 by 0 and always
    // makes storage.
    newSize = glm::max(newSize, 1);
    if (newSize == size && multisampled == isMultisampled)
        return;
    size = newSize;
    isMultisampled = multisampled;

    glBindTexture(GL_TEXTURE_2D, color);
    AllocateTexture(size);
    glBindFramebuffer(GL_FRAMEBUFFER, plain);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    // The depth buffer may be about to become multisampled, and a framebuffer whose attachments
    // differ in sample count is incomplete. Without multisampling, `attach` below puts it back.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);

    const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, isMultisampled ? SAMPLES : 0, format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    // Chooses the framebuffer that `attach` works on, so `size` and `isMultisampled` must be set
    // already. The target also stays bound, though not after the early return above.
    Bind();
    if (isMultisampled)
        attach(sampledColor, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
}

void Target::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, isMultisampled ? sampled : plain);
    glViewport(0, 0, size.x, size.y);
}

void Target::Resolve() const {
    if (!isMultisampled)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain);
    // Samples can only be resolved between equal rectangles, so this never stretches. Depth stays
    // behind.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void Target::CopyTo(GLuint framebuffer, glm::ivec2 framebufferSize) const {
    // Samples are resolved straight into a framebuffer of the same size, which saves a pass over the picture.
    if (isMultisampled && size == framebufferSize) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sampled);
    } else {
        // A change of size takes two steps: a multisampled 800 by 600 picture bound for 400 by 300
        // is first resolved at 800 by 600, then halved with linear filtering. Without
        // multisampling, Resolve does nothing.
        Resolve();
        BindForReading();
    }
    // Stays bound for drawing afterwards, with the viewport unchanged, so a caller that draws next
    // must bind its own target.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, framebufferSize.x, framebufferSize.y, GL_COLOR_BUFFER_BIT,
                      size == framebufferSize ? GL_NEAREST : GL_LINEAR);
}

} // namespace engine::gl
