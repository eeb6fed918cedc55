#pragma once
// OpenGL ES 3.0 on every windowed target: WebGL2 in the browser, an ES 3
// context (Mesa, drivers) on the desktop.
#include <GLES3/gl3.h>
