// Dear ImGui's own OpenGL 3 renderer backend, built for GL ES 3 (the library ships it as a
// source file). Its GL calls go to whatever context is current, ES or desktop core.
#define IMGUI_IMPL_OPENGL_ES3
#include <imgui_impl_opengl3.cpp>
