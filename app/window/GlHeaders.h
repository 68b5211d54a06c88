#pragma once
// OpenGL 3.3 core as the system's library exports it. The ImGui backend is
// built against this instead of its own function loader, whose table in
// the packaged version is one entry too short and is written past its end.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
