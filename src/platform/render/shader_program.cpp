/*
 * Builds a GL program from two sources and remembers its uniform locations. Compile returns 0 on
 * failure, which Build tests before linking. To build again, call Release first.
 */
#include "platform/render/shader_program.h"

#include <vector>

#include "platform/log.h"

ShaderProgram::~ShaderProgram() { Release(); }

void ShaderProgram::Release() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
  // Locations belong to one linked program and may differ in the next.
  uniforms_.clear();
}

GLuint ShaderProgram::Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte ends the text even when the driver reports a length of 0.
    std::vector<char> text(length + 1, 0);
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    Log::Error("Shader " + name_ + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " failed to compile: " + text.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  name_ = name;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource), fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // GL only marks an attached shader for deletion, so both live until the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {0};
    glGetProgramInfoLog(program_, sizeof(text) - 1, nullptr, text);
    Log::Error("Shader " + name + " failed to link: " + text);
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

GLint ShaderProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  // A name the program lacks gives -1, which is stored too; glUniform calls ignore that location.
  return uniforms_[name] = glGetUniformLocation(program_, name);
}
