/* freeglut.h -- the browser build's GLUT header: emscripten's GLUT emulation
   ships freeglut's standard API under this other name. */
#pragma once
#include <GL/freeglut_std.h>
