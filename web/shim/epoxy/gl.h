// In the browser OpenGL is WebGL 2, which the toolchain offers as OpenGL ES 3.0: no loader is needed.
#pragma once

#include <GLES3/gl3.h>
