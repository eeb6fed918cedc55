#pragma once
#include <map>
#include <string>

#include "platform/render/gl.h"

// A linked GLSL ES 3.00 program with its uniform locations looked up once.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; on failure logs the driver's message and returns false.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name);
  // Deletes the program; Build makes it again (a lost context).
  void Release();
  GLuint Id() const { return program_; }

 private:
  GLuint Compile(GLenum kind, const char* source);

  std::string name_;
  GLuint program_ = 0;
  std::map<std::string, GLint> uniforms_;
};
