#pragma once
// The OpenGL functions of the display, declared by the system headers and resolved by the
// vendor-neutral GL library. Only the display's sources include this.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
